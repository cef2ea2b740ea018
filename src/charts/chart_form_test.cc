/*
 * The fixture owns a DrawSnapshot and hands it to the form by reference through the provider, so
 * changing snapshot_ between builds changes what the next build reads. Each test sets draws and a
 * window, runs builders, and checks Series2's bars and colours, the left axis and the bottom
 * title. One test compares the pair and run counts with what Zettelcheck finds.
 */
#include "charts/chart_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/colour.h"
#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"

namespace {

// Dereferences the parsed date, so every date text in these tests must parse.
double Day(const std::string& text) { return *rtl::ParseDate(text); }

class ChartForm : public ::testing::Test {
 protected:
  void SetDraws(std::vector<DrawRecord> records) {
    snapshot_.state = DrawFileState::kPresent;
    snapshot_.records = std::move(records);
  }
  void SetWindow(const std::string& from, const std::string& to) {
    form_.DatumVon = Day(from);
    form_.DatumBis = Day(to);
  }
  std::vector<double> Ys() const {
    std::vector<double> ys;
    for (const chartkit::BarPoint& point : form_.Series2->points()) ys.push_back(point.y);
    return ys;
  }
  const chartkit::Axis& LeftAxis() const { return form_.Chart1.left_axis(); }

  DrawSnapshot snapshot_;
  // The provider is called at each build, so edits to snapshot_ after construction are seen.
  TForm1 form_{[this]() -> const DrawSnapshot& { return snapshot_; }};
};

// One draw on 22.09.2012 lies in the window, whose end day counts. It holds the pairs 3-4 and 4-5,
// so bars x = 3 and x = 4 are 1 and the other 46 are 0. The axis is fixed to 0..1.
TEST_F(ChartForm, BuilderLeavesItsStatisticOnSeries2Alone) {
  SetDraws({Draw("22.09.2012", {3, 4, 5, 10, 20, 30}, 7)});
  SetWindow("01.09.2012", "22.09.2012");
  form_.Button2Click(nullptr);

  // One bar per pair start, 1 to 48.
  ASSERT_EQ(form_.Series2->Count(), 48u);
  EXPECT_EQ(form_.Series2->YValue(2), 1);
  EXPECT_EQ(form_.Series2->YValue(3), 1);
  const std::vector<double> ys = Ys();
  EXPECT_EQ(std::count(ys.begin(), ys.end(), 0.0), 46);
  EXPECT_TRUE(form_.Series2->active());
  EXPECT_FALSE(form_.Series1->active());
  EXPECT_FALSE(form_.Series1->marks_visible());
  EXPECT_FALSE(form_.Series2->marks_visible());
  EXPECT_FALSE(LeftAxis().automatic());
  EXPECT_EQ(LeftAxis().Minimum(), 0);
  EXPECT_EQ(LeftAxis().Maximum(), 1);
  EXPECT_TRUE(form_.Chart1.bottom_axis().automatic());
  EXPECT_EQ(form_.Chart1.bottom_title(), "Ziehungen: 1     Anzahl der Paare: 2");
  EXPECT_EQ(form_.aktDatum, Day("01.09.2012"));
  EXPECT_EQ(form_.dfb, Day("22.09.2012"));
}

// Only the number distribution and outstanding numbers colour by primality. The others take
// Series2's colour, green from its construction.
TEST_F(ChartForm, NumberBarsArePrimeColouredOtherBarsInTheSeriesColour) {
  SetDraws({Draw("22.09.2012", {3, 4, 5, 10, 20, 30}, 7)});
  SetWindow("01.09.2012", "22.09.2012");
  const std::vector<int> primes = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
  for (auto builder : {&TForm1::SpeedButton2Click, &TForm1::Button5Click}) {
    (form_.*builder)(nullptr);
    for (const chartkit::BarPoint& point : form_.Series2->points()) {
      const bool prime = std::count(primes.begin(), primes.end(), point.x) == 1;
      EXPECT_EQ(point.colour, prime ? chartkit::kRed : chartkit::kGreen) << point.x;
    }
  }
  for (auto builder : {&TForm1::Button2Click, &TForm1::Button3Click, &TForm1::SpeedButton9Click}) {
    (form_.*builder)(nullptr);
    for (const chartkit::BarPoint& point : form_.Series2->points()) {
      EXPECT_EQ(point.colour, chartkit::kGreen) << point.x;
    }
  }
}

// Seven draws a week apart that hold every number from 1 to 49 once, `cycles` times over.
std::vector<DrawRecord> EveryNumberCycles(int cycles) {
  std::vector<DrawRecord> draws;
  // Day advances in the inner loop, so every draw lies a week after the one before, across cycles.
  double day = Day("07.01.2012");
  for (int c = 0; c < cycles; ++c) {
    for (int d = 0; d < 7; ++d, day += 7) {
      DrawRecord draw;
      draw.Datum = day;
      // Draw d holds 7d + 1 to 7d + 7, d = 6 giving 43 to 49. The seventh place counts in the
      // number distribution too, so each number comes once per cycle.
      for (int i = 0; i < 7; ++i) draw.Zahlen[i] = static_cast<uint8_t>(7 * d + i + 1);
      draws.push_back(draw);
    }
  }
  return draws;
}

// Both orders are built on one form, so the second build meets the range the first left: from
// 12..12 down to 2..2 and from 2..2 up to 12..12.
TEST_F(ChartForm, FixedAxisTakesTheNewRangeWhateverTheLastBuildLeft) {
  SetDraws(EveryNumberCycles(12));
  struct Build {
    double from;
    double range;
  };
  // Every number comes 12 times in all draws, twice in the last two cycles.
  const Build all{snapshot_.records.front().Datum, 12};
  // Records[69] is the last draw of cycle 10. The day after it excludes that draw and leaves
  // cycles 11 and 12, 14 draws, each number twice.
  const Build last_two{snapshot_.records[10 * 7 - 1].Datum + 1, 2};
  for (const auto& [first, second] : {std::pair{all, last_two}, std::pair{last_two, all}}) {
    // A fresh form per order, so the first build starts from a new axis.
    TForm1 form([this]() -> const DrawSnapshot& { return snapshot_; });
    form.DatumBis = snapshot_.records.back().Datum;
    form.DatumVon = first.from;
    form.SpeedButton2Click(nullptr);
    EXPECT_EQ(form.Chart1.left_axis().Minimum(), first.range);
    EXPECT_EQ(form.Chart1.left_axis().Maximum(), first.range);
    form.DatumVon = second.from;
    form.SpeedButton2Click(nullptr);
    EXPECT_EQ(form.Chart1.left_axis().Minimum(), second.range) << "after " << first.range;
    EXPECT_EQ(form.Chart1.left_axis().Maximum(), second.range) << "after " << first.range;
  }
}

// The outstanding numbers build first leaves the left axis fixed, showing that the cross sums turn
// it back to scaling. The cross sum is 3 + 4 + 5 + 10 + 20 + 30 = 72, one bar.
TEST_F(ChartForm, CrossSumsLetBothAxesScaleThemselves) {
  SetDraws({Draw("22.09.2012", {3, 4, 5, 10, 20, 30}, 7)});
  SetWindow("01.09.2012", "22.09.2012");
  form_.Button5Click(nullptr);
  form_.SpeedButton9Click(nullptr);
  EXPECT_TRUE(LeftAxis().automatic());
  EXPECT_TRUE(form_.Chart1.bottom_axis().automatic());
  EXPECT_EQ(form_.Series2->Count(), 1u);
  EXPECT_EQ(form_.Chart1.bottom_title(), "Quersummenverteilung      Ziehungen: 1    Quersumme: 72");
}

// The window starts after it ends, so it holds no draw.
TEST_F(ChartForm, EmptyWindowKeepsTheCaptionThatIsThere) {
  SetDraws({Draw("22.09.2012", {3, 4, 5, 10, 20, 30}, 7)});
  SetWindow("29.09.2012", "22.09.2012");
  form_.SpeedButton2Click(nullptr);
  // No draws means no caption, so the title stays empty.
  EXPECT_EQ(form_.Chart1.bottom_title(), "");
  EXPECT_EQ(Ys(), std::vector<double>(49, 0));
  EXPECT_EQ(LeftAxis().Minimum(), 0);
  EXPECT_EQ(LeftAxis().Maximum(), 0);

  form_.Button5Click(nullptr);
  // With no draw in the window, every number waits draws_back + 1 = 1.
  EXPECT_EQ(LeftAxis().Minimum(), 1);
  EXPECT_EQ(LeftAxis().Maximum(), 1);
  form_.SpeedButton9Click(nullptr);
  // No sum was seen, so smallest 280 exceeds largest -1 and no bar is made. The outstanding
  // numbers caption stays.
  EXPECT_EQ(form_.Series2->Count(), 0u);
  EXPECT_EQ(form_.Chart1.bottom_title(), "Ausstehende Zahlen");
}

TEST_F(ChartForm, UnreadableDrawFileEndsTheBuildAndKeepsTheChart) {
  SetDraws({Draw("22.09.2012", {3, 4, 5, 10, 20, 30}, 7)});
  SetWindow("01.09.2012", "22.09.2012");
  form_.Button2Click(nullptr);
  // A default snapshot makes the next build throw, as the assertion checks.
  snapshot_ = DrawSnapshot{};
  EXPECT_THROW(form_.Button3Click(nullptr), std::runtime_error);
  snapshot_.state = DrawFileState::kUnreadable;
  snapshot_.error = "Zahlen08.dat: Input/output error";
  try {
    form_.SpeedButton9Click(nullptr);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("Zahlen08.dat: Input/output error"));
  }
  // Both failed builds left the pairs chart from the first build.
  EXPECT_EQ(form_.Series2->Count(), 48u);
  EXPECT_EQ(form_.Chart1.bottom_title(), "Ziehungen: 1     Anzahl der Paare: 2");
}

TEST_F(ChartForm, ZettelcheckCountsEveryEqualPairOfTextAndWinningNumber) {
  const std::vector<int32_t> numbers = {3, 4, 5, 10, 20, 30, 7, 2};
  // Entries 1 to 6 get 3, 4, 5, 10, 20, 30. The 7 and 2 land in entries 7 and 8, which Zettelcheck
  // never compares.
  std::copy(numbers.begin(), numbers.end(), form_.Zahl.begin());
  form_.Zettelcheck("3", "4", "0", "0", "0", "0", 5);
  EXPECT_EQ(form_.gewinn, 2);
  form_.Zettelcheck("7", "2", "1", "0", "0", "0", 0);  // the additional and super number
  EXPECT_EQ(form_.gewinn, 0);
  form_.Zettelcheck("30", "30", "0", "0", "0", "0", 0);
  EXPECT_EQ(form_.gewinn, 2);
  form_.Zahl[2] = 0;
  form_.Zettelcheck("3", "0", "0", "0", "0", "0", 0);
  // Zahl[2] is now 0, so each of the five "0" texts matches it, and "3" matches Zahl[1]: 5 + 1 =
  // 6.
  EXPECT_EQ(form_.gewinn, 6);
  EXPECT_THROW(form_.Zettelcheck("3", "", "0", "0", "0", "0", 0), std::invalid_argument);
}

// The builders count without running the check 48 times a draw; on records that are not six
// different numbers from 1 to 49 they must still count what the check would find.
TEST_F(ChartForm, PairsAndRunsCountWhatTheFormsCheckFinds) {
  const std::vector<std::vector<int>> records = {{1, 2, 3, 4, 5, 6},     {3, 3, 4, 10, 20, 30},
                                                 {0, 4, 5, 6, 20, 30},   {0, 0, 1, 2, 3, 4},
                                                 {50, 51, 1, 2, 3, 255}, {48, 49, 47, 1, 2, 49}};
  for (const std::vector<int>& numbers : records) {
    SetDraws({Draw("22.09.2012", numbers)});
    SetWindow("01.09.2012", "22.09.2012");
    // Zahl[1..8] mirrors Zahlen[0..7], so Zettelcheck sees the record's repeats, zeros and values
    // above 49.
    for (int i = 1; i <= 8; ++i) form_.Zahl[i] = snapshot_.records[0].Zahlen[i - 1];
    std::vector<double> pairs(48), runs(47);
    for (int i = 1; i <= 48; ++i) {
      form_.Zettelcheck(std::to_string(i), std::to_string(i + 1), "0", "0", "0", "0", 0);
      // A pair counts only on exactly 2 hits. For {3, 3, 4, ...}, start 2 scores 0 + 2 and counts.
      // Start 3 scores 2 + 1 and does not.
      pairs[i - 1] = form_.gewinn == 2;
      if (i > 47) continue;
      form_.Zettelcheck(std::to_string(i), std::to_string(i + 1), std::to_string(i + 2), "0", "0",
                        "0", 0);
      runs[i - 1] = form_.gewinn == 3;
    }
    form_.Button2Click(nullptr);
    EXPECT_EQ(Ys(), pairs) << ::testing::PrintToString(numbers);
    form_.Button3Click(nullptr);
    EXPECT_EQ(Ys(), runs) << ::testing::PrintToString(numbers);
  }
}

// "1" appears twice, so bar 1 is 2 and the fixed axis is 0..2. Bars start at x = 1, so number n
// sits at index n - 1, and the absent 12 gets 0.
TEST_F(ChartForm, TipDistributionShowsTheTipNumbersPrimesRed) {
  const std::vector<std::string> tips = {"1", "2", "3", "4", "5",  "6",
                                         "1", "7", "8", "9", "10", "11"};
  form_.ShowStatistic(TipDistribution(tips));
  ASSERT_EQ(form_.Series2->Count(), 49u);
  const std::vector<chartkit::BarPoint>& bars = form_.Series2->points();
  EXPECT_EQ(bars[0].y, 2);
  for (int n : {2, 3, 5, 7, 11}) {
    EXPECT_EQ(bars[n - 1].y, 1);
    EXPECT_EQ(bars[n - 1].colour, chartkit::kRed) << n;
  }
  for (int n : {1, 4, 6, 8, 9, 10}) EXPECT_EQ(bars[n - 1].colour, chartkit::kGreen) << n;
  EXPECT_EQ(bars[12 - 1].y, 0);
  EXPECT_FALSE(LeftAxis().automatic());
  EXPECT_EQ(LeftAxis().Minimum(), 0);
  EXPECT_EQ(LeftAxis().Maximum(), 2);
  EXPECT_EQ(form_.Chart1.bottom_title(), "Zahlenverteilung der Tippes");
}

}  // namespace
