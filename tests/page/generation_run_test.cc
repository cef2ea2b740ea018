// The generation run behind "Tipps erzeugen", driven through the page as a browser drives it:
// which rows it keeps, what it reports, what it puts back, and the draws it avoids.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "generator/run_options.h"
#include "tests/fixtures/page_fixture.h"
#include "tips/tip_rows.h"

namespace {

constexpr int kKeepMark = 0xFF0000;
constexpr char kChangeParameters[] = "Ändern Sie die Parameter um alle Tipps zuberechnen";

// The shown draw and the two before it, as the previous-draw button finds them.
const std::vector<int> kThirdLast = {14, 15, 24, 25, 34, 35};
const std::vector<int> kSecondLast = {16, 17, 26, 27, 36, 37};
const std::vector<int> kLast = {1, 3, 5, 45, 47, 49};

PageFixture StartedPage(std::optional<std::chrono::milliseconds> request_budget = std::nullopt) {
  PageFixture fixture({Draw("16.09.2017", kThirdLast, 8, 2), Draw("20.09.2017", kSecondLast, 9, 4),
                       Draw("23.09.2017", kLast, 0, 0)},
                      "23.09.2017", nullptr, request_budget);
  fixture.Start();
  uint32_t seed = 0;
  fixture->seed_source = [seed]() mutable { return ++seed; };
  return fixture;
}

void SetText(PageFixture& fixture, const std::string& edit, const std::string& text) {
  dynamic_cast<web::Edit&>(*fixture->FindControl(edit)).SetText(text);
}

// The neighbours of the shown draw are the only numbers: 1, 2, 4, 6, 44, 46 and 48, whose
// sum is 151. A cross sum of at least `lowest` leaves the six-number tips without 1 (sum
// 150), without 2 (149) and so on; no tip may repeat another, and none needs a pair.
void OnlyNeighboursOfTheShownDraw(PageFixture& fixture, const std::string& lowest) {
  fixture->CheckBox15->SetChecked(true);
  fixture->CheckBox19->SetChecked(true);
  fixture->CheckBox10->SetChecked(false);
  fixture->CheckBox8->SetChecked(false);
  SetText(fixture, "Updown3", "5");
  SetText(fixture, "Updown2", lowest);
  SetText(fixture, "Updown7", "1");
}

void Generate(PageFixture& fixture) { fixture.Event("BitBtn4", "click"); }

std::vector<TipTexts> Rows(PageFixture& fixture) { return TipsInGrid(*fixture->IWGrid1); }

void FillGrid(PageFixture& fixture, const std::vector<TipTexts>& tips, const std::set<int>& kept) {
  // As a restore from the cookies leaves them: checked, so their labels take clicks.
  ReplaceTipsInGrid(*fixture->IWGrid1, tips);
  fixture->Komplettcheck();
  for (int row : kept) {
    fixture.Event("IWGrid1", "cellclick", {{"row", std::to_string(row)}, {"col", "0"}});
  }
}

const TipTexts kA = {"1", "9", "17", "25", "33", "41"};
const TipTexts kB = {"2", "10", "18", "26", "34", "42"};
const TipTexts kC = {"3", "11", "19", "27", "35", "43"};
const TipTexts kD = {"4", "12", "20", "28", "36", "44"};

// The run walks the draw selection back two draws and forward again: its answer brings the
// new tips, but not the calendar, the draw's pictures and texts, which the browser shows as
// they are.
TEST(GenerationRun, AnswersWithTheNewTipsButNotTheDrawItWalkedAwayFromAndBackTo) {
  PageFixture fixture = StartedPage();
  Generate(fixture);  // after the whole page, once with all it touched
  const std::string answer = fixture.Event("BitBtn4", "click");
  EXPECT_NE(answer.find("id=\"IWGrid1\""), std::string::npos);
  for (const std::string id : {"IWCalendar1", "Zahl1", "Label29", "Ziehungssatz", "quersumme"}) {
    EXPECT_EQ(answer.find("id=\"" + id + "\""), std::string::npos) << id;
  }
}

TEST(GenerationRun, KeepsTheMarkedRowsAndWritesNewTipsFromTheLastRowOn) {
  const struct {
    std::string name;
    std::vector<TipTexts> grid;
    std::set<int> marked;
    std::string tips_wanted;
    std::vector<TipTexts> kept;  // the first rows after the run
    int rows;
  } cases[] = {
      {"A and C kept, D overwritten although marked",
       {kA, kB, kC, kD},
       {0, 2, 3},
       "4",
       {kA, kC},
       4},
      {"a single row is replaced", {kB}, {}, "3", {}, 3},
      {"fewer tips wanted than kept: nothing searched", {kA, kB, kC}, {0, 1}, "2", {kA, kB, kC}, 3},
      {"a count sent past the largest is read as its change handler keeps it",
       {kB},
       {},
       "60",
       {},
       12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture fixture = StartedPage();
    FillGrid(fixture, c.grid, c.marked);
    SetText(fixture, "Updown9", c.tips_wanted);
    Generate(fixture);

    const std::vector<TipTexts> rows = Rows(fixture);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    for (std::size_t r = 0; r < c.kept.size(); ++r) EXPECT_EQ(rows[r], c.kept[r]);
    for (std::size_t r = c.kept.size(); r < rows.size(); ++r) {
      EXPECT_NE(rows[r], c.grid.back()) << r;
    }
    EXPECT_EQ(fixture->Status->text(),
              std::to_string(c.rows) + " Tipps wurden neu berechnet, Startwert 1");
    EXPECT_TRUE(fixture->TakeAlerts().empty());
  }
  // The overwritten row keeps its mark.
  PageFixture fixture = StartedPage();
  FillGrid(fixture, {kA, kB, kC, kD}, {0, 2, 3});
  SetText(fixture, "Updown9", "3");
  Generate(fixture);
  EXPECT_EQ(fixture->IWGrid1->Cell(2, 0).background, kKeepMark);
}

TEST(GenerationRun, ATipNotFoundEndsTheRunAndTheReportCountsTheGridsRows) {
  const struct {
    std::string name;
    std::vector<TipTexts> grid;
    std::string lowest_cross_sum;
    std::string status;
  } cases[] = {
      {"tip 3 of 12 cannot be found",
       {},
       "148",
       "Es konnten nur 2 Tipps erzeugt werden., Startwert 1"},
      {"the first tip is not found: the undeleted last row counts",
       {kA, kB, kC},
       "200",
       "Es konnten nur 1 Tipps erzeugt werden., Startwert 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture fixture = StartedPage();
    FillGrid(fixture, c.grid, {});
    OnlyNeighboursOfTheShownDraw(fixture, c.lowest_cross_sum);
    Generate(fixture);
    EXPECT_EQ(fixture->Status->text(), c.status);
    EXPECT_EQ(fixture->TakeAlerts(), std::vector<std::string>{kChangeParameters});
    EXPECT_EQ(fixture->BitBtn4->caption(), "Tipps berechnen");
  }
}

TEST(GenerationRun, TheRequestsProcessorTimeEndsTheSearchAndTheRunSaysSo) {
  const struct {
    std::string name;
    std::string lowest_cross_sum;
  } cases[] = {
      {"no tip can pass, whatever the attempts", "200"},
      {"every tip could pass, given the time", "148"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No time at all: the search stops before its first attempt.
    PageFixture fixture = StartedPage(std::chrono::milliseconds(0));
    FillGrid(fixture, {kA, kB, kC}, {});
    OnlyNeighboursOfTheShownDraw(fixture, c.lowest_cross_sum);
    SetText(fixture, "Updown7", "99999");  // posted without its change event
    Generate(fixture);
    EXPECT_EQ(fixture->Status->text(),
              "Die Rechenzeit ist aufgebraucht: 1 Tipps wurden erzeugt., Startwert 1");
    EXPECT_EQ(fixture->TakeAlerts(),
              std::vector<std::string>{
                  "Die Rechenzeit für eine Berechnung ist aufgebraucht. Markieren Sie die "
                  "gefundenen Tipps und berechnen Sie erneut, um weitere zu suchen."});
    EXPECT_EQ(fixture->BitBtn4->caption(), "Tipps berechnen");
    EXPECT_FALSE(fixture->Berechnunglaeuft);
  }
}

TEST(GenerationRun, OptionsAreReadAsTheirChangeHandlersKeepThem) {
  PageFixture fixture = StartedPage();
  const struct {
    const char* edit;
    const char* text;
    int attempts;
  } attempts[] = {
      {"Updown7", "100", 100000},
      {"Updown7", "99999", 50000},
      {"Updown7", "-5", 50000},
      {"Updown7", "viel", 50000},
  };
  for (const auto& c : attempts) {
    SetText(fixture, c.edit, c.text);
    EXPECT_EQ(AttemptsPerTip(fixture.page()), c.attempts) << c.text;
  }

  // Each end of the cross-sum range is held against the other as it was sent: "241" is more
  // than "270" minus 30, and "270" less than "241" plus 30.
  SetText(fixture, "Updown2", "241");
  SetText(fixture, "Updown19", "9");
  SetText(fixture, "Updown20", "100000");
  SetText(fixture, "Updown3", "x");
  FilterOptions options = ReadFilterOptions(fixture.page());
  EXPECT_EQ(options.lowest_cross_sum, 0);
  EXPECT_EQ(options.highest_cross_sum, 279);
  ASSERT_TRUE(options.windows[0].has_value());
  EXPECT_EQ(options.windows[0]->hits, 6);
  EXPECT_EQ(options.windows[0]->weeks, 52);
  EXPECT_EQ(options.max_shared, 3);
  // The edits keep what was sent: only the run reads them bounded.
  EXPECT_EQ(fixture->Updown20->text(), "100000");

  SetText(fixture, "Updown2", "80");
  SetText(fixture, "Updown15", "5000");
  options = ReadFilterOptions(fixture.page());
  EXPECT_EQ(options.lowest_cross_sum, 80);
  EXPECT_EQ(options.highest_cross_sum, 279);
}

TEST(GenerationRun, PutsBackThePairRuleItDropped) {
  PageFixture fixture = StartedPage();
  OnlyNeighboursOfTheShownDraw(fixture, "148");
  fixture->CheckBox8->SetChecked(true);  // no allowed tip has a pair
  SetText(fixture, "Updown9", "2");
  Generate(fixture);

  EXPECT_EQ(fixture->Status->text(), "2 Tipps wurden neu berechnet, Startwert 1");
  EXPECT_TRUE(fixture->CheckBox8->checked());
  EXPECT_EQ(fixture->BitBtn4->caption(), "Tipps berechnen");
  // Both tips the options allow, neither with a pair.
  const std::vector<TipTexts> rows = Rows(fixture);
  EXPECT_EQ(
      std::set<TipTexts>(rows.begin(), rows.end()),
      (std::set<TipTexts>{{"1", "4", "6", "44", "46", "48"}, {"2", "4", "6", "44", "46", "48"}}));
}

TEST(GenerationRun, TooFewPreferredNumbersEndTheRunBeforeTheSearch) {
  PageFixture fixture = StartedPage();
  FillGrid(fixture, {kA, kB}, {});
  fixture->CheckBox15->SetChecked(true);
  fixture->CheckBox10->SetChecked(false);
  Generate(fixture);

  EXPECT_EQ(fixture->TakeAlerts(),
            std::vector<std::string>{"Es stehen zu wenig Zahlen für eine Berechnung zu Verfügung. "
                                     "Ändern Sie die Einstellungen unter Optionen=>Statistisch"});
  EXPECT_EQ(fixture->Status->text(),
            "Je nach Parameter und Server Belastung kann die Berechnung einige Minuten dauern!");
  EXPECT_EQ(fixture->BitBtn4->caption(), "Tipps erzeugen");
  EXPECT_EQ(Rows(fixture), std::vector<TipTexts>{kB});
}

TEST(GenerationRun, TipsLeaveOutTheThreeLastDrawsWhenTheirLimitIsZero) {
  PageFixture fixture = StartedPage();
  SetText(fixture, "Updown4", "0");
  SetText(fixture, "Updown5", "0");
  SetText(fixture, "updown11", "0");
  Generate(fixture);

  EXPECT_EQ(fixture->Status->text(), "12 Tipps wurden neu berechnet, Startwert 1");
  std::set<std::string> avoided;
  for (const auto* draw : {&kLast, &kSecondLast, &kThirdLast}) {
    for (int n : *draw) avoided.insert(std::to_string(n));
  }
  for (const char* additional : {"8", "9"}) avoided.insert(additional);
  const std::vector<TipTexts> rows = Rows(fixture);
  ASSERT_EQ(rows.size(), 12u);
  for (int r = 0; r < 12; ++r) {
    for (int place = 0; place < 6; ++place) {
      EXPECT_EQ(avoided.count(rows[r][place]), 0u) << r << ": " << rows[r][place];
      if (place > 0) {
        EXPECT_LT(std::stoi(rows[r][place - 1]), std::stoi(rows[r][place]));
      }
    }
    // Checked against the shown draw again: label, hit count and cross sum.
    EXPECT_EQ(fixture->IWGrid1->Cell(r, 0).text, std::to_string(r + 1) + ".");
    EXPECT_EQ(fixture->IWGrid1->Cell(r, 8).text, "0");
    EXPECT_FALSE(fixture->IWGrid1->Cell(r, 9).text.empty());
  }
  EXPECT_EQ(fixture->Zahl[1], 1);
  EXPECT_EQ(fixture->Updown4->text(), "0");
}

}  // namespace
