/*
 * Tests the tip filters and the snapshot draw windows. The `Accepts` helper builds a fresh
 * `TipFilters` over a `FakeWindows` that answers every window question with false, fills a
 * `TipTable` with the earlier tips in order, and tests the candidate's mask. The tests cover
 * several things: the counting helpers on sorted tips, the bounds of each option, the dropping of
 * the pair rule, and that window questions come only after the other rules and in their given
 * order. They also check that portable and processor bit counting give the same answers, and the
 * date and hit bounds of `SnapshotWindows`.
 */
#include "generator/tip_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "draws/draw_file.h"
#include "rtl/date_text.h"
#include "tests/fixtures/random_tips.h"

namespace {

// Answers every window question with `reached` and notes what was asked.
class FakeWindows final : public DrawWindows {
 public:
  // Ignores the numbers and records the hits and weeks of each call in call order, so a test can
  // see which windows were asked and in what sequence.
  bool Reached(const PreparedNumbers&, int32_t hits, int32_t weeks) override {
    asked.push_back({hits, weeks});
    return reached;
  }
  // False by default, so no window limit rejects a candidate unless a test sets this.
  bool reached = false;
  std::vector<WindowLimit> asked;
};

// Each call builds new filters and a new table, so no dropped rule or stored tip carries over
// between calls; with the defaults there are no earlier tips and no recent draws.
bool Accepts(const FilterOptions& options, const SixNumbers& candidate,
             const std::vector<SixNumbers>& earlier = {}, const RecentDraws& recent = {}) {
  FakeWindows windows;
  TipFilters filters(options, recent, windows);
  TipTable tips;
  for (const SixNumbers& tip : earlier) tips.Append(tip);
  return filters.Accepts(NumberMask(candidate), tips);
}

// For example, {1, 2, 3, 10, 20, 30} has the pair 1-2 and the triple 1-2-3, four even numbers (2,
// 10, 20, 30), two odd numbers (1, 3) and two primes (2, 3), and it sums to 66. Each case has a
// different sum, so the sum also serves as the case's label.
TEST(TipFilters, CountingOperationsOnSortedCandidates) {
  const struct {
    SixNumbers tip;
    bool pair, triple;
    int even, odd, primes, sum;
  } cases[] = {
      {{1, 2, 3, 10, 20, 30}, true, true, 4, 2, 2, 66},
      {{1, 3, 5, 7, 9, 11}, false, false, 0, 6, 4, 36},
      {{2, 3, 5, 7, 11, 13}, true, false, 1, 5, 6, 41},
      {{4, 6, 8, 20, 21, 49}, true, false, 4, 2, 0, 108},
      {{43, 44, 45, 46, 47, 48}, true, true, 3, 3, 2, 273},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasNeighbourPair(c.tip), c.pair) << c.sum;
    EXPECT_EQ(HasNeighbourTriple(c.tip), c.triple) << c.sum;
    EXPECT_EQ(CountEven(c.tip), c.even) << c.sum;
    EXPECT_EQ(CountOdd(c.tip), c.odd) << c.sum;
    EXPECT_EQ(primzahlen(c.tip), c.primes) << c.sum;
    EXPECT_EQ(CrossSum(c.tip), c.sum);
  }
}

TEST(TipFilters, NeighbourAndCrossSumRules) {
  FilterOptions no_triple;
  no_triple.no_neighbour_triple = true;
  // The run 1, 2, 3 is a triple and is rejected; 1, 2 followed by 4 is only a pair and passes.
  EXPECT_FALSE(Accepts(no_triple, {1, 2, 3, 10, 20, 30}));
  EXPECT_TRUE(Accepts(no_triple, {1, 2, 4, 10, 20, 30}));

  FilterOptions pair;
  pair.neighbour_pair = true;
  EXPECT_TRUE(Accepts(pair, {1, 2, 3, 10, 20, 30}));
  EXPECT_FALSE(Accepts(pair, {1, 3, 5, 7, 9, 11}));

  // Both cross-sum bounds are inclusive: 80 and 270 pass, while 36 and 271 are rejected.
  FilterOptions cross_sum;
  cross_sum.lowest_cross_sum = 80;
  cross_sum.highest_cross_sum = 270;
  EXPECT_FALSE(Accepts(cross_sum, {1, 3, 5, 7, 9, 11}));       // 36
  EXPECT_TRUE(Accepts(cross_sum, {1, 3, 5, 7, 24, 40}));       // 80
  EXPECT_TRUE(Accepts(cross_sum, {40, 44, 45, 46, 47, 48}));   // 270
  EXPECT_FALSE(Accepts(cross_sum, {41, 44, 45, 46, 47, 48}));  // 271
}

TEST(TipFilters, DroppingThePairRuleLetsPairlessCandidatesPass) {
  FilterOptions options;
  options.neighbour_pair = true;
  FakeWindows windows;
  TipFilters filters(options, {}, windows);
  const uint64_t pairless = NumberMask({1, 3, 5, 7, 9, 11});
  EXPECT_TRUE(filters.pair_rule());
  EXPECT_FALSE(filters.Accepts(pairless, {}));
  // Dropping the rule changes these same filters in place, and `pair_rule()` reports the change.
  filters.DropPairRule();
  EXPECT_FALSE(filters.pair_rule());
  EXPECT_TRUE(filters.Accepts(pairless, {}));
}

// Limits on the numbers a candidate shares with each earlier tip, and whether it passes them.
struct ShareLimitsCase {
  // An empty optional sets no limit in that direction.
  std::optional<int32_t> max_shared, min_shared;
  bool accepted;
};

// Each case starts from default options and sets only the two share limits, so no other rule takes
// part.
void ExpectShareLimits(std::span<const ShareLimitsCase> cases, const SixNumbers& candidate,
                       const std::vector<SixNumbers>& earlier) {
  for (const ShareLimitsCase& c : cases) {
    FilterOptions options;
    options.max_shared = c.max_shared;
    options.min_shared = c.min_shared;
    EXPECT_EQ(Accepts(options, candidate, earlier), c.accepted)
        << c.max_shared.value_or(-1) << " " << c.min_shared.value_or(-1);
  }
}

TEST(TipFilters, SharesWithEarlierTipsLimitBothWays) {
  const std::vector<SixNumbers> earlier = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  // It shares 1 and 2 with the first tip and 7 and 8 with the second, so a maximum of 2 and a
  // minimum of 2 pass, while a maximum of 1 and a minimum of 3 reject.
  const SixNumbers candidate = {1, 2, 7, 8, 40, 41};  // shares 2 with each
  const ShareLimitsCase cases[] = {
      {2, std::nullopt, true},
      {1, std::nullopt, false},
      {std::nullopt, 2, true},
      {std::nullopt, 3, false},
  };
  ExpectShareLimits(cases, candidate, earlier);
}

TEST(TipFilters, EveryEarlierTipCountsAndLimitsBeyondAnyCountStillHold) {
  // Nine tips share 2 with the candidate, the tenth none.
  std::vector<SixNumbers> earlier(9, SixNumbers{1, 2, 13, 14, 15, 16});
  const SixNumbers candidate = {1, 2, 7, 8, 40, 41};
  FilterOptions at_least_one;
  at_least_one.min_shared = 1;
  // All nine earlier tips share 2 numbers, so a minimum of 1 passes.
  EXPECT_TRUE(Accepts(at_least_one, candidate, earlier));
  // This tenth tip shares nothing with the candidate, so any positive minimum now fails. A minimum
  // of 0 or of -4 holds, a maximum of 40 holds, and a maximum of -1 rejects even the count 0.
  earlier.push_back({20, 21, 22, 23, 24, 25});
  const ShareLimitsCase cases[] = {
      {std::nullopt, 1, false}, {std::nullopt, 0, true},   {2, -4, true},
      {40, std::nullopt, true}, {-1, std::nullopt, false}, {1, 3, false},
  };
  ExpectShareLimits(cases, candidate, earlier);
}

// With an empty table, a maximum of 0 still passes. The fewest shared is taken as six, so a
// minimum of 6 passes and a minimum of 7 fails.
TEST(TipFilters, TheFirstTipHasNoSharesToLimitButSixAsTheFewest) {
  FilterOptions options;
  options.max_shared = 0;
  options.min_shared = 6;
  EXPECT_TRUE(Accepts(options, {1, 2, 7, 8, 40, 41}));
  options.min_shared = 7;
  EXPECT_FALSE(Accepts(options, {1, 2, 7, 8, 40, 41}));
}

TEST(TipFilters, AKeptTipWithARepeatedNumberSharesItTwice) {
  FilterOptions options;
  options.max_shared = 1;
  // The kept tip holds 5 twice, so the candidate's 5 counts as 2 shared numbers, which is over the
  // maximum of 1. The row with 0 in its place shares only one.
  EXPECT_FALSE(Accepts(options, {5, 20, 30, 40, 45, 49}, {{5, 5, 6, 7, 8, 9}}));
  EXPECT_TRUE(Accepts(options, {5, 20, 30, 40, 45, 49}, {{5, 0, 6, 7, 8, 9}}));
}

TEST(TipFilters, LimitsRejectAboveThemAndMinimumsBelowThem) {
  RecentDraws recent;
  recent.draws[kLastDraw] = {1, 2, 3, 40, 41, 42, 7, 7};
  recent.draws[kSecondLastDraw] = {4, 5, 6, 43, 44, 45, 8, 8};
  recent.draws[kThirdLastDraw] = {10, 11, 12, 46, 47, 48, 9, 9};
  // The candidate shares 1 and 2 with the last draw, 4 with the second last, and 10 and 11 with
  // the third last.
  const SixNumbers candidate = {1, 2, 4, 10, 11, 13};  // 2, 1 and 2 from the draws
  struct Case {
    std::string name;
    // A pointer to a member lets one loop set a different minimum option for each case.
    std::optional<int32_t> FilterOptions::*option;
    int32_t value;
    bool accepted;
  };
  // 3 odd (1, 11, 13), 3 primes (2, 11, 13), 3 even (2, 4, 10).
  const Case cases[] = {
      {"odd at the minimum", &FilterOptions::min_odd, 3, true},
      {"odd below", &FilterOptions::min_odd, 4, false},
      {"primes at the minimum", &FilterOptions::min_primes, 3, true},
      {"primes below", &FilterOptions::min_primes, 4, false},
      {"even at the minimum", &FilterOptions::min_even, 3, true},
      {"even below", &FilterOptions::min_even, 4, false},
  };
  for (const Case& c : cases) {
    FilterOptions options;
    options.*c.option = c.value;
    EXPECT_EQ(Accepts(options, candidate, {}, recent), c.accepted) << c.name;
  }
  const struct {
    int draw;
    int32_t limit;
    bool accepted;
  } draw_cases[] = {
      {kLastDraw, 2, true},        {kLastDraw, 1, false},     {kSecondLastDraw, 1, true},
      {kSecondLastDraw, 0, false}, {kThirdLastDraw, 2, true}, {kThirdLastDraw, 1, false},
  };
  for (const auto& c : draw_cases) {
    FilterOptions options;
    // A limit equal to the count shared with that draw passes, and one below it rejects.
    options.max_from_draw[c.draw] = c.limit;
    EXPECT_EQ(Accepts(options, candidate, {}, recent), c.accepted) << c.draw << " " << c.limit;
  }
}

// The windows hold 4 hits in 60 weeks, 3 in 20, and 5 over all draws.
TEST(TipFilters, DrawWindowsAreAskedLastAndInTheirOrder) {
  FilterOptions options;
  options.windows = {WindowLimit{4, 60}, WindowLimit{3, 20}, WindowLimit{5, kAllDrawsWeeks}};
  options.neighbour_pair = true;
  FakeWindows windows;
  TipFilters filters(options, {}, windows);
  // The pairless candidate fails the pair rule before any window is asked.
  EXPECT_FALSE(filters.Accepts(NumberMask({1, 3, 5, 7, 9, 11}), {}));
  EXPECT_TRUE(windows.asked.empty());

  // With the pair 1-2 and no window reached, all three windows are asked in their listed order.
  EXPECT_TRUE(filters.Accepts(NumberMask({1, 2, 5, 7, 9, 11}), {}));
  ASSERT_EQ(windows.asked.size(), 3u);
  EXPECT_EQ(windows.asked[0].hits, 4);
  EXPECT_EQ(windows.asked[0].weeks, 60);
  EXPECT_EQ(windows.asked[2].weeks, kAllDrawsWeeks);

  windows.asked.clear();
  windows.reached = true;
  // The first window that answers true rejects the candidate, and no later window is asked.
  EXPECT_FALSE(filters.Accepts(NumberMask({1, 2, 5, 7, 9, 11}), {}));
  EXPECT_EQ(windows.asked.size(), 1u);
}

// Dereferencing the parse result requires `day` to be a valid date text.
DrawRecord DrawOn(const std::string& day, const SixNumbers& numbers) {
  DrawRecord record;
  record.Datum = *rtl::ParseDate(day);
  for (int i = 0; i < 6; ++i) record.Zahlen[i] = static_cast<uint8_t>(numbers[i]);
  return record;
}

// The fixed seed 17 makes the 1000 random tips the same on every run.
TEST(TipFilters, RulesOnACandidatesMaskAgreeWithTheCountsOfItsNumbers) {
  std::mt19937 random(17);
  std::vector<int32_t> all;
  for (int n = 1; n <= 49; ++n) all.push_back(n);
  for (int i = 0; i < 1000; ++i) {
    // Now and then a short stretch of numbers, so that pairs and triples are common.
    std::shuffle(all.begin(), all.end(), random);
    SixNumbers tip;
    std::copy(all.begin(), all.begin() + 6, tip.begin());
    // Every third tip becomes a run of three plus 44, 46 and 48. Since `tip[0] % 40 + 1` lies in
    // 1..40, the run stays within 1..42 and never meets the even numbers above it. For example, 45
    // gives {6, 7, 8, 44, 46, 48}.
    if (i % 3 == 0) tip = {tip[0] % 40 + 1, tip[0] % 40 + 2, tip[0] % 40 + 3, 44, 46, 48};
    // Sorting matches the sorted candidates that the counting helpers were checked on.
    std::sort(tip.begin(), tip.end());
    FilterOptions pair;
    pair.neighbour_pair = true;
    ASSERT_EQ(Accepts(pair, tip), HasNeighbourPair(tip)) << i;
    FilterOptions triple;
    triple.no_neighbour_triple = true;
    ASSERT_EQ(Accepts(triple, tip), !HasNeighbourTriple(tip)) << i;
    // Minimums from 0 to 6 cover every count that six numbers can have.
    for (int32_t least = 0; least <= 6; ++least) {
      FilterOptions even, odd, primes;
      even.min_even = least;
      odd.min_odd = least;
      primes.min_primes = least;
      ASSERT_EQ(Accepts(even, tip), CountEven(tip) >= least) << i;
      ASSERT_EQ(Accepts(odd, tip), CountOdd(tip) >= least) << i;
      ASSERT_EQ(Accepts(primes, tip), primzahlen(tip) >= least) << i;
    }
  }
}

TEST(TipFilters, ThePortableCopyAnswersAsTheOneThatCountsByProcessor) {
  // The recent draws' limits count bits.
  FilterOptions options;
  options.max_shared = 2;
  options.min_shared = 1;
  options.max_from_draw = {1, 1, 2};
  RecentDraws recent;
  recent.draws[kLastDraw] = {1, 2, 3, 40, 41, 42, 7, 7};
  recent.draws[kSecondLastDraw] = {4, 5, 6, 43, 44, 45, 8, 8};
  recent.draws[kThirdLastDraw] = {10, 11, 12, 46, 47, 48, 9, 9};
  FakeWindows windows;
  // The filters differ only in how bits are counted; they share the options, the recent draws and
  // the fake windows.
  TipFilters portable(options, recent, windows, rtl::BitCounting::kPortable);
  TipFilters best(options, recent, windows, rtl::BestBitCounting());
  RandomTips random_tips(31);
  const auto random_tip = [&] { return PreparedNumbers(random_tips.Next()); };
  TipTable earlier;
  for (int i = 0; i < 8; ++i) earlier.Append(random_tip().numbers());
  // The repeated 5 makes this row share that number twice, which tests the path that counts
  // without a mask.
  earlier.Append({5, 5, 6, 7, 8, 9});  // a kept tip without a mask
  int accepted = 0;
  for (int i = 0; i < 3000; ++i) {
    const uint64_t candidate = random_tip().mask();
    const bool answer = portable.Accepts(candidate, earlier);
    ASSERT_EQ(best.Accepts(candidate, earlier), answer) << i;
    accepted += answer ? 1 : 0;
  }
  // Both answers occur, or the comparison would say little.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 3000);
}

// Encodes the records into draw-file bytes and reads them back from memory, just as a real file
// would be read.
DrawSnapshot Snapshot(const std::vector<DrawRecord>& records) {
  return MemoryDrawSource(EncodeDrawFile(records)).Read();
}

// With 4 hits in 1 week and an end of 27.09.2017, the window runs from 21.09 (six days before) to
// the end. A draw on 20.09 or after the end lies outside it, and a draw sharing exactly 4 numbers
// counts as reached.
TEST(SnapshotWindows, ADrawInTheWindowWithExactlyTheLimitRejects) {
  const PreparedNumbers candidate({1, 2, 3, 4, 30, 40});
  const double end = *rtl::ParseDate("27.09.2017");
  const struct {
    std::string name;
    DrawRecord draw;
    bool reached;
  } cases[] = {
      {"4 in common", DrawOn("23.09.2017", {1, 2, 3, 4, 10, 11}), true},
      {"3 in common", DrawOn("23.09.2017", {1, 2, 3, 9, 10, 11}), false},
      {"6 days before the end", DrawOn("21.09.2017", {1, 2, 3, 4, 30, 40}), true},
      {"7 days before the end", DrawOn("20.09.2017", {1, 2, 3, 4, 30, 40}), false},
      {"after the end", DrawOn("30.09.2017", {1, 2, 3, 4, 30, 40}), false},
      {"a repeated number counts twice", DrawOn("23.09.2017", {1, 1, 2, 3, 10, 11}), true},
  };
  for (const auto& c : cases) {
    // Each snapshot also holds an old draw with all six candidate numbers, far outside one week,
    // so only the case's draw decides the answer.
    const DrawSnapshot draws = Snapshot({DrawOn("01.01.2000", {1, 2, 3, 4, 30, 40}), c.draw});
    SnapshotWindows windows(draws, end);
    EXPECT_EQ(windows.Reached(candidate, 4, 1), c.reached) << c.name;
  }
  const DrawSnapshot all = Snapshot({DrawOn("01.01.2000", {1, 2, 3, 4, 30, 40})});
  SnapshotWindows windows(all, end);
  // All draws includes the draw from 2000 with six in common, while 52 weeks back from 2017 does
  // not reach it.
  EXPECT_TRUE(windows.Reached(candidate, 6, kAllDrawsWeeks));
  EXPECT_FALSE(windows.Reached(candidate, 6, 52));
}

TEST(SnapshotWindows, AMissingDrawFileFailsTheFirstQuestion) {
  const DrawSnapshot missing = MemoryDrawSource::Missing().Read();
  // Building the windows on a missing file does not throw; the error comes with the first
  // question.
  SnapshotWindows windows(missing, 42000);
  EXPECT_THROW(windows.Reached(PreparedNumbers({1, 2, 3, 4, 5, 6}), 3, 10), std::runtime_error);
}

}  // namespace
