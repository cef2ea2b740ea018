/*
 * Tests the statistic builders on small draw lists: bar heights, x values from 1, captions,
 * colours and axis mode, the date-window edges, empty windows, damaged records, out-of-range
 * values and the parsing of tip texts. The helpers Ys, Bars and ExpectXFromOne turn a Statistic
 * into plain vectors and checks, so that expected bars can be written as counts. Two parameterised
 * suites run every window-based builder through the same edge cases, each case carrying that
 * builder's expected outcome.
 */
#include "charts/statistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::Optional;

// The text must parse as DD.MM.YYYY, because the optional is dereferenced without a check.
double Day(const std::string& text) { return *rtl::ParseDate(text); }

// Drops x so that the bars can be compared with a plain vector in index order.
std::vector<int> Ys(const Statistic& statistic) {
  std::vector<int> ys;
  for (const StatisticPoint& point : statistic.points) ys.push_back(point.y);
  return ys;
}

// `count` values of `base`, with the numbers in `marked` (counted from 1) set to `value`.
std::vector<int> Bars(int count, int base, std::vector<int> marked, int value) {
  // Example: Bars(48, 0, {3, 4}, 1) gives 48 zeros with indexes 2 and 3 set to 1. Every marked
  // number must lie in 1..count.
  std::vector<int> ys(count, base);
  for (int n : marked) ys[n - 1] = value;
  return ys;
}

// x runs from 1 in steps of 1, so value index k stands for k + 1.
void ExpectXFromOne(const Statistic& statistic) {
  for (size_t k = 0; k < statistic.points.size(); ++k) {
    EXPECT_EQ(statistic.points[k].x, static_cast<int>(k) + 1);
  }
}

// All of 2012, so every draw in the fixed-window tests below falls inside it. None of them is
// dated on the start day, which most builders leave out.
const DateWindow kWindow{Day("01.01.2012"), Day("31.12.2012")};

TEST(Statistics, OneDrawWindowGivesEachStatistic) {
  // The sum of the six winning numbers is 72, and the additional number 7 is kept out of it. There
  // are two neighbour pairs (3-4 and 4-5) and one run of three (3-4-5).
  const std::vector<DrawRecord> draws = {Draw("22.09.2012", {3, 4, 5, 10, 20, 30}, 7)};

  const Statistic pairs = NeighbourPairs(draws, kWindow);
  EXPECT_THAT(Ys(pairs), ElementsAreArray(Bars(48, 0, {3, 4}, 1)));
  ExpectXFromOne(pairs);
  EXPECT_EQ(pairs.caption, "Ziehungen: 1     Anzahl der Paare: 2");

  const Statistic runs = RunsOfThree(draws, kWindow);
  EXPECT_THAT(Ys(runs), ElementsAreArray(Bars(47, 0, {3}, 1)));
  ExpectXFromOne(runs);
  EXPECT_EQ(runs.caption,
            "Bei 1 Ziehungen wurden 1 Dreier gefunden! Häufigkeit = 1.Zahl des Dreiers (0 x 5 "
            "=> 0 x 5-6-7)");

  const Statistic distribution = NumberDistribution(draws, kWindow);
  // The distribution counts the additional number 7 beside the six winning numbers.
  EXPECT_THAT(Ys(distribution), ElementsAreArray(Bars(49, 0, {3, 4, 5, 7, 10, 20, 30}, 1)));
  ExpectXFromOne(distribution);
  EXPECT_EQ(distribution.caption, "Ziehungsverteilung     Ziehungen: 1    Quersumme: 72");

  const Statistic outstanding = OutstandingNumbers(draws, kWindow);
  // With N = 1 draw, numbers never drawn wait N + 1 = 2, and each drawn number, 7 included, waits
  // 1.
  EXPECT_THAT(Ys(outstanding), ElementsAreArray(Bars(49, 2, {3, 4, 5, 7, 10, 20, 30}, 1)));
  ExpectXFromOne(outstanding);
  EXPECT_EQ(outstanding.caption, "Ausstehende Zahlen");
}

// A number waits from the last draw that held it: 1 in that draw, one more in each after it.
TEST(Statistics, OutstandingNumberCountsFromItsLastDraw) {
  // N = 3, so a number that never came gets 4. The number 1 comes in every draw and so counts from
  // the last one, giving 1.
  const std::vector<DrawRecord> draws = {Draw("04.01.2012", {1, 2, 3, 4, 5, 6}, 7),
                                         Draw("11.01.2012", {1, 2, 3, 10, 11, 12}, 13),
                                         Draw("18.01.2012", {1, 20, 21, 22, 23, 24}, 25)};
  std::vector<int> expected(49, 4);  // never drawn: one more than the draws
  for (int n : {4, 5, 6, 7}) expected[n - 1] = 3;
  for (int n : {2, 3, 10, 11, 12, 13}) expected[n - 1] = 2;
  for (int n : {1, 20, 21, 22, 23, 24, 25}) expected[n - 1] = 1;
  EXPECT_THAT(Ys(OutstandingNumbers(draws, kWindow)), ElementsAreArray(expected));
}

// An empty input is enough here, because the colours and the axis mode do not depend on the draws.
TEST(Statistics, PointKindsAreFixed) {
  EXPECT_EQ(NeighbourPairs({}, kWindow).colours, BarColours::kSeries);
  EXPECT_EQ(RunsOfThree({}, kWindow).colours, BarColours::kSeries);
  EXPECT_EQ(NumberDistribution({}, kWindow).colours, BarColours::kPrimes);
  EXPECT_EQ(OutstandingNumbers({}, kWindow).colours, BarColours::kPrimes);
  EXPECT_EQ(CrossSumDistribution({}, kWindow).colours, BarColours::kSeries);
  EXPECT_TRUE(NeighbourPairs({}, kWindow).fixed_axis);
  EXPECT_TRUE(OutstandingNumbers({}, kWindow).fixed_axis);
  EXPECT_FALSE(CrossSumDistribution({}, kWindow).fixed_axis);
}

TEST(Statistics, RunsCaptionNamesTheRunFiveSixSevenTwice) {
  // Three runs in all: 5-6-7 in both draws and 20-21-22 once. The bracket in the caption reports
  // the bar at x = 5, which is 2 here.
  const std::vector<DrawRecord> draws = {Draw("01.02.2012", {5, 6, 7, 20, 21, 22}),
                                         Draw("08.02.2012", {5, 6, 7, 30, 40, 41})};
  EXPECT_EQ(RunsOfThree(draws, kWindow).caption,
            "Bei 2 Ziehungen wurden 3 Dreier gefunden! Häufigkeit = 1.Zahl des Dreiers (2 x 5 "
            "=> 2 x 5-6-7)");
}

// A record that is not six distinct numbers from 1 to 49 is counted place by place, as the
// form's check does: a repeated 7 beside an 8 stands for 6-7 and 7-8 at once, while a regular
// draw in the same window is counted from its numbers as drawn.
TEST(Statistics, NeighbourGroupsOfADamagedRecordAreCountedPlaceByPlace) {
  // The seven pairs expected are x = 1 twice and x = 2, 6, 20, 47 and 48 once each. The regular
  // third draw accounts for 1-2, 2-3 and 20-21. For runs, the third draw gives x = 1 and the
  // damaged records give 6, 7 and 47.
  const std::vector<DrawRecord> draws = {Draw("01.02.2012", {7, 7, 8, 20, 30, 40}),
                                         Draw("08.02.2012", {47, 48, 49, 50, 1, 2}),
                                         Draw("15.02.2012", {1, 2, 3, 20, 21, 49})};
  const Statistic pairs = NeighbourPairs(draws, kWindow);
  std::vector<int> expected_pairs = Bars(48, 0, {6, 47, 48, 2, 20}, 1);
  expected_pairs[1 - 1] = 2;
  EXPECT_THAT(Ys(pairs), ElementsAreArray(expected_pairs));
  EXPECT_EQ(pairs.caption, "Ziehungen: 3     Anzahl der Paare: 7");

  const Statistic runs = RunsOfThree(draws, kWindow);
  EXPECT_THAT(Ys(runs), ElementsAreArray(Bars(47, 0, {6, 7, 47, 1}, 1)));
}

using WindowStatistic = Statistic (*)(std::span<const DrawRecord>, DateWindow);

// counts_start_day is true only for the distribution, which is the one builder whose window
// includes its start day.
struct WindowEdgeCase {
  const char* name;
  WindowStatistic statistic;
  bool counts_start_day;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WindowEdgeCase& c, std::ostream* out) { *out << c.name; }

class StatisticsWindow : public ::testing::TestWithParam<WindowEdgeCase> {};

// A statistic counts a draw when it differs from the statistic without it.
bool Counts(WindowStatistic statistic, const DrawRecord& draw, DateWindow window) {
  // The draw holds numbers, two pairs and a run, so inside the window it changes every builder's
  // points or caption.
  const std::vector<DrawRecord> one = {draw};
  const Statistic with = statistic(one, window);
  const Statistic without = statistic({}, window);
  return with.points != without.points || with.caption != without.caption;
}

TEST_P(StatisticsWindow, StartDayCountsOnlyInTheDistributionEndDayInAll) {
  const WindowEdgeCase& c = GetParam();
  // The window runs from 01.09 to 22.09. The end day and the day after the start count for every
  // builder, and the days just outside count for none.
  const DateWindow window{Day("01.09.2012"), Day("22.09.2012")};
  const std::vector<int> numbers = {3, 4, 5, 10, 20, 30};
  EXPECT_EQ(Counts(c.statistic, Draw("01.09.2012", numbers, 7), window), c.counts_start_day);
  EXPECT_TRUE(Counts(c.statistic, Draw("22.09.2012", numbers, 7), window));
  EXPECT_TRUE(Counts(c.statistic, Draw("02.09.2012", numbers, 7), window));
  EXPECT_FALSE(Counts(c.statistic, Draw("31.08.2012", numbers, 7), window));
  EXPECT_FALSE(Counts(c.statistic, Draw("23.09.2012", numbers, 7), window));
}

// The last argument names each instance after its case, so a failure shows which builder broke.
INSTANTIATE_TEST_SUITE_P(Builders, StatisticsWindow,
                         ::testing::Values(WindowEdgeCase{"Pairs", NeighbourPairs, false},
                                           WindowEdgeCase{"Runs", RunsOfThree, false},
                                           WindowEdgeCase{"Distribution", NumberDistribution, true},
                                           WindowEdgeCase{"Outstanding", OutstandingNumbers, false},
                                           WindowEdgeCase{"CrossSums", CrossSumDistribution,
                                                          false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EmptyWindowCase {
  const char* name;
  WindowStatistic statistic;
  std::vector<int> ys;
  std::optional<std::string> caption;
};

void PrintTo(const EmptyWindowCase& c, std::ostream* out) { *out << c.name; }

class StatisticsEmptyWindow : public ::testing::TestWithParam<EmptyWindowCase> {};

TEST_P(StatisticsEmptyWindow, IsNoErrorAndGivesTheEmptyStatistic) {
  const EmptyWindowCase& c = GetParam();
  // The window starts after it ends, so the draw between lies in none.
  const std::vector<DrawRecord> draws = {Draw("22.09.2012", {3, 4, 5, 10, 20, 30}, 7)};
  // from lies after to, so the window holds no draw at all.
  const Statistic statistic = c.statistic(draws, {Day("29.09.2012"), Day("15.09.2012")});
  EXPECT_THAT(Ys(statistic), ElementsAreArray(c.ys));
  EXPECT_EQ(statistic.caption, c.caption);
  // This is skipped for the cross sums, which have no points. Every other case has equal bars, so
  // its minimum and maximum are both that one value.
  if (!c.ys.empty()) {
    EXPECT_EQ(statistic.Minimum(), c.ys.front());
    EXPECT_EQ(statistic.Maximum(), c.ys.front());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Builders, StatisticsEmptyWindow,
    ::testing::Values(
        EmptyWindowCase{"Pairs", NeighbourPairs, std::vector<int>(48, 0),
                        "Ziehungen: 0     Anzahl der Paare: 0"},
        EmptyWindowCase{"Runs", RunsOfThree, std::vector<int>(47, 0),
                        "Bei 0 Ziehungen wurden 0 Dreier gefunden! Häufigkeit = 1.Zahl des "
                        "Dreiers (0 x 5 => 0 x 5-6-7)"},
        EmptyWindowCase{"Distribution", NumberDistribution, std::vector<int>(49, 0), std::nullopt},
        EmptyWindowCase{"Outstanding", OutstandingNumbers, std::vector<int>(49, 1),
                        "Ausstehende Zahlen"},
        EmptyWindowCase{"CrossSums", CrossSumDistribution, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Statistics, OutstandingCountsDrawsSinceTheLastAppearance) {
  const std::vector<DrawRecord> draws = {Draw("01.09.2012", {1, 2, 3, 4, 5, 6}, 7),
                                         Draw("08.09.2012", {10, 11, 12, 13, 14, 15}, 16)};
  // N = 2: the numbers 1 and 7 came last in the first draw and get 2, the numbers 10 and 16 came
  // in the second draw and get 1, and 49 never came and gets 3.
  const std::vector<int> ys = Ys(OutstandingNumbers(draws, kWindow));
  EXPECT_EQ(ys[1 - 1], 2);
  EXPECT_EQ(ys[7 - 1], 2);
  EXPECT_EQ(ys[10 - 1], 1);
  EXPECT_EQ(ys[16 - 1], 1);
  EXPECT_EQ(ys[49 - 1], 3);
}

TEST(Statistics, CrossSumsBetweenTheDrawnOnesGetEmptyBars) {
  // The sums are 100 and 103, so the bars run from 100 to 103, with 101 and 102 at 0. The average
  // 101.5 rounds to the even 102.
  const std::vector<DrawRecord> draws = {Draw("01.09.2012", {5, 10, 15, 20, 21, 29}),
                                         Draw("08.09.2012", {5, 10, 15, 20, 21, 32})};
  const Statistic sums = CrossSumDistribution(draws, kWindow);
  EXPECT_THAT(sums.points, ElementsAreArray(std::vector<StatisticPoint>{
                               {100, 1}, {101, 0}, {102, 0}, {103, 1}}));
  EXPECT_EQ(sums.caption, "Quersummenverteilung      Ziehungen: 2    Quersumme: 102");
}

TEST(Statistics, AverageCrossSumRoundsHalvesToEven) {
  struct Case {
    int first_last;
    int second_last;
    std::string average;
  };
  // 148 + 149 and 149 + 150: averages 148.5 and 149.5.
  for (const Case& c : {Case{35, 36, "148"}, Case{36, 37, "150"}}) {
    const std::vector<DrawRecord> draws = {Draw("01.09.2012", {10, 20, 25, 28, 30, c.first_last}),
                                           Draw("08.09.2012", {10, 20, 25, 28, 30, c.second_last})};
    // Both captions show the same rounded average cross sum.
    EXPECT_THAT(
        NumberDistribution(draws, kWindow).caption,
        Optional(std::string("Ziehungsverteilung     Ziehungen: 2    Quersumme: ") + c.average));
    EXPECT_THAT(
        CrossSumDistribution(draws, kWindow).caption,
        Optional(std::string("Quersummenverteilung      Ziehungen: 2    Quersumme: ") + c.average));
  }
}

// The file is not checked, so a record may hold values that have no counter.
TEST(Statistics, ValuesOutsideTheCounterTablesAreLeftOut) {
  // The 255 and the additional number 50 get no bar. The 255 still enters the cross sum: (270 +
  // 100) / 2 = 185. The outstanding maximum stays at N + 1 = 3.
  const std::vector<DrawRecord> draws = {Draw("01.09.2012", {1, 2, 3, 4, 5, 255}, 50),
                                         Draw("08.09.2012", {5, 10, 15, 20, 21, 29})};
  const Statistic distribution = NumberDistribution(draws, kWindow);
  EXPECT_EQ(distribution.points.size(), 49u);
  EXPECT_EQ(Ys(distribution)[5 - 1], 2);
  EXPECT_EQ(distribution.caption, "Ziehungsverteilung     Ziehungen: 2    Quersumme: 185");

  const Statistic outstanding = OutstandingNumbers(draws, kWindow);
  EXPECT_EQ(outstanding.Maximum(), 3);

  // 1 + 2 + 3 + 4 + 5 + 255 = 270 still has a counter; six times 255 has none.
  const std::vector<DrawRecord> high = {Draw("01.09.2012", {255, 255, 255, 255, 255, 255}),
                                        Draw("08.09.2012", {5, 10, 15, 20, 21, 29})};
  // 6 × 255 = 1530 has no bar, but it still enters the average: (1530 + 100) / 2 = 815.
  const Statistic sums = CrossSumDistribution(high, kWindow);
  EXPECT_THAT(sums.points, ElementsAreArray(std::vector<StatisticPoint>{{100, 1}}));
  EXPECT_EQ(sums.caption, "Quersummenverteilung      Ziehungen: 2    Quersumme: 815");
}

TEST(Statistics, TipDistributionCountsTheTipNumbers) {
  // Twelve texts: 1 occurs twice and 2 to 11 once each, so most bars are 0 and the highest is 2.
  const std::vector<std::string> tips = {"1", "2", "3", "4", "5",  "6",
                                         "1", "7", "8", "9", "10", "11"};
  const Statistic statistic = TipDistribution(tips);
  std::vector<int> expected = Bars(49, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1);
  expected[0] = 2;
  EXPECT_THAT(Ys(statistic), ElementsAreArray(expected));
  EXPECT_EQ(statistic.Minimum(), 0);
  EXPECT_EQ(statistic.Maximum(), 2);
  EXPECT_EQ(statistic.colours, BarColours::kPrimes);
  EXPECT_EQ(statistic.caption, "Zahlenverteilung der Tippes");

  EXPECT_THAT(Ys(TipDistribution({})), ElementsAreArray(std::vector<int>(49, 0)));
  // 0 has a counter that is not shown; 50 and -1 have none.
  EXPECT_THAT(Ys(TipDistribution(std::vector<std::string>{"0", "50", "-1", "7"})),
              ElementsAreArray(Bars(49, 0, {7}, 1)));
}

// The error message quotes the text that failed.
TEST(Statistics, TipDistributionRejectsACellThatIsNoNumber) {
  const std::vector<std::string> tips = {"1", "x2"};
  try {
    TipDistribution(tips);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "'x2' ist kein gültiger Integerwert");
  }
}

}  // namespace
