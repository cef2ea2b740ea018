/*
 * Checks TipSearch through a fixture that wires a pool, filters with no draw windows, a tip table
 * and a recording observer into one search. FindTip reports the tip, the attempts used and why it
 * ended; FindTips fills the table up to a row count, taking a seed per tip from a callback. The
 * tests pin how candidates follow the generator's draws, that both bit countings agree, how
 * attempts, processor time and a deadline end a search, when the pair rule is dropped and how a
 * failed tip ends FindTips.
 */
#include "generator/tip_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "rtl/lcg.h"

namespace {

class NoWindows final : public DrawWindows {
 public:
  bool Reached(const PreparedNumbers&, int32_t, int32_t) override { return false; }
};

// Counts each drop of the pair rule and keeps each found tip's number in order of finding; with
// two kept rows, the next two found are 3 and 4.
class Recorder final : public SearchObserver {
 public:
  void PairRuleDropped() override { ++pair_rule_dropped; }
  void TipFound(int number, const SixNumbers&) override { found.push_back(number); }
  int pair_rule_dropped = 0;
  std::vector<int> found;
};

NumberPool OneToFortyNine() {
  NumberPool pool;
  for (int n = 1; n <= 49; ++n) pool.push_back(static_cast<uint8_t>(n));
  return pool;
}

// Odd numbers only: no candidate has a pair of neighbours.
const NumberPool kOdd = {1, 3, 5, 7, 9, 11, 13};

// Members are built in declaration order, so pool and windows exist before filters, and filters,
// table and recorder before search, which receives them; moving a member below its user would hand
// over one not yet built.
struct Search {
  explicit Search(NumberPool pool_numbers, int32_t budget,
                  const FilterOptions& options = FilterOptions{}, SearchBudget search_budget = {},
                  rtl::BitCounting counting = rtl::BestBitCounting())
      : pool(std::move(pool_numbers)),
        filters(options, {}, windows, counting),
        search(pool, budget, filters, table, recorder, search_budget, counting) {}
  NumberPool pool;
  NoWindows windows;
  TipFilters filters;
  TipTable table;
  Recorder recorder;
  TipSearch search;
};

// A number drawn again is drawn again for the same place, however often it comes up.
TEST(TipSearch, CandidatesComeFromTheGeneratorsDrawsOverThePool) {
  NumberPool reversed = OneToFortyNine();
  std::reverse(reversed.begin(), reversed.end());
  // One number holds most entries: most candidates need draws beyond the sixth.
  NumberPool lopsided(200, 17);
  // 210 entries: a draw gives 17 with chance 200/210, so the five other numbers wait for the ten
  // entries 40 to 49.
  for (int n = 40; n <= 49; ++n) lopsided.push_back(static_cast<uint8_t>(n));
  const struct {
    const char* name;
    NumberPool pool;
  } pools[] = {{"1 to 49, reversed", reversed},
               // Repeats in the first six draws, ended by the seventh or eighth.
               {"twelve numbers", {3, 14, 15, 9, 26, 5, 35, 8, 47, 7, 49, 2}},
               {"one number most often", lopsided}};
  for (const auto& p : pools) {
    for (const rtl::BitCounting counting : {rtl::BitCounting::kPortable, rtl::BestBitCounting()}) {
      for (uint32_t seed = 20170928; seed < 20170928 + 50; ++seed) {
        SCOPED_TRACE(::testing::Message()
                     << p.name << ", seed " << seed << ", counting " << static_cast<int>(counting));
        Search s(p.pool, 1, FilterOptions{}, SearchBudget{}, counting);
        rtl::Lcg lcg(seed);
        const TipSearch::Outcome outcome = s.search.FindTip(lcg);

        // Replays the same seed by hand: each draw picks a pool index, a number seen before is
        // skipped, and the first six distinct numbers, sorted, make the tip.
        rtl::Lcg same(seed);
        std::vector<int32_t> expected;
        while (expected.size() < 6) {
          const int32_t n = p.pool[same.Next(static_cast<uint32_t>(p.pool.size()))];
          if (std::find(expected.begin(), expected.end(), n) == expected.end()) {
            expected.push_back(n);
          }
        }
        std::sort(expected.begin(), expected.end());
        ASSERT_TRUE(outcome.tip);
        EXPECT_EQ(std::vector<int32_t>(outcome.tip->begin(), outcome.tip->end()), expected);
        // The search must use exactly the draws the replay used, no more, so both generators end
        // in the same state.
        EXPECT_EQ(lcg.state(), same.state());
      }
    }
  }
}

TEST(TipSearch, ThePortableCopyFindsTheTipsOfTheOneThatCountsByProcessor) {
  // Most candidates end at the shares with the earlier tips, some after the first eight; a
  // kept tip without a mask counts pair by pair.
  FilterOptions options;
  options.max_shared = 3;
  options.min_shared = 1;
  Search portable(OneToFortyNine(), 50000, options, SearchBudget{}, rtl::BitCounting::kPortable);
  Search best(OneToFortyNine(), 50000, options, SearchBudget{}, rtl::BestBitCounting());
  for (Search* s : {&portable, &best}) {
    s->table.Append({5, 5, 6, 7, 8, 9});
    uint32_t seed = 0;
    // Seeds 1, 2, 3 and on, one per tip asked for and alike for both searches; FindTips fills the
    // table up to 20 rows, so 19 are found after the kept one.
    EXPECT_EQ(s->search.FindTips(20, [&seed](int) { return ++seed; }), SearchEnd::kAllFound);
  }
  ASSERT_EQ(portable.table.size(), 20);
  for (int row = 0; row < 20; ++row) {
    EXPECT_EQ(portable.table.rows()[row].numbers(), best.table.rows()[row].numbers()) << row;
  }
}

TEST(TipSearch, ATipFoundOnTheLastPermittedAttemptCounts) {
  FilterOptions narrow;
  // Six numbers from 1 to 49 sum to at most 44+45+46+47+48+49 = 279, so 200 is reachable but rare
  // and costs many attempts.
  narrow.lowest_cross_sum = 200;
  Search unlimited(OneToFortyNine(), 1000000, narrow);
  rtl::Lcg lcg(7);
  const TipSearch::Outcome first = unlimited.search.FindTip(lcg);
  ASSERT_TRUE(first.tip);
  ASSERT_GT(first.attempts, 1);

  // With exactly the attempts the first search needed, the same seed must give the same tip; one
  // attempt fewer must give none.
  Search exact(OneToFortyNine(), first.attempts, narrow);
  rtl::Lcg same(7);
  const TipSearch::Outcome last = exact.search.FindTip(same);
  EXPECT_EQ(last.tip, first.tip);
  EXPECT_EQ(last.attempts, first.attempts);

  Search short_of_it(OneToFortyNine(), first.attempts - 1, narrow);
  rtl::Lcg again(7);
  const TipSearch::Outcome none = short_of_it.search.FindTip(again);
  EXPECT_FALSE(none.tip);
  EXPECT_EQ(none.attempts, first.attempts - 1);
}

TEST(TipSearch, ABudgetUsedUpEndsTheSearchAndSaysWhich) {
  const struct {
    const char* name;
    SearchBudget budget;
    SearchEnd end;
  } cases[] = {
      {"no processor time",
       {.processor_time = std::chrono::nanoseconds(0)},
       SearchEnd::kBudgetUsedUp},
      {"a passed deadline", {.deadline = TipSearch::Clock::now()}, SearchEnd::kOutOfTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Search late(OneToFortyNine(), 1000000, FilterOptions{}, c.budget);
    rtl::Lcg lcg(7);
    const TipSearch::Outcome none = late.search.FindTip(lcg);
    EXPECT_FALSE(none.tip);
    // Zero attempts: both budgets end the search before its first candidate is drawn.
    EXPECT_EQ(none.attempts, 0);
    EXPECT_EQ(none.end, c.end);
    EXPECT_EQ(late.search.FindTips(3, [](int) { return 7u; }), c.end);
    EXPECT_EQ(late.table.size(), 0);
    EXPECT_TRUE(late.recorder.found.empty());
  }
}

// The budget is the search's own processor time: time the thread spends waiting for a
// processor (here: asleep, as it would on a busy machine) does not use it up.
TEST(TipSearch, TimeWithoutTheProcessorDoesNotCountAgainstTheBudget) {
  // Above the largest cross sum of 279, so each of the 2000 attempts fails and only the attempt
  // budget can end the run.
  FilterOptions never;
  never.lowest_cross_sum = 400;  // no tip passes: every attempt is used
  Search slow(OneToFortyNine(), 2000, never, {.processor_time = std::chrono::milliseconds(50)});
  // Called once, for the one tip asked for: its 100 ms asleep is twice the 50 ms processor budget,
  // yet the run must end with the attempts used up.
  const auto sleepy = [](int) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 7u;
  };
  EXPECT_EQ(slow.search.FindTips(1, sleepy), SearchEnd::kAttemptsUsedUp);
}

TEST(TipSearch, ThePairRuleIsDroppedWhenHalfTheAttemptsAreUsed) {
  FilterOptions pair;
  pair.neighbour_pair = true;
  // Odd numbers hold no neighbours, so with the pair rule no candidate passes; at 5 of 10 attempts
  // the rule is dropped and the sixth attempt finds a tip.
  Search even_budget(kOdd, 10, pair);
  rtl::Lcg lcg(1);
  const TipSearch::Outcome found = even_budget.search.FindTip(lcg);
  EXPECT_TRUE(found.tip);
  EXPECT_EQ(found.attempts, 6);
  EXPECT_EQ(even_budget.recorder.pair_rule_dropped, 1);
  EXPECT_FALSE(even_budget.filters.pair_rule());

  // Half of an odd budget is never an attempt count.
  Search odd_budget(kOdd, 9, pair);
  const TipSearch::Outcome none = odd_budget.search.FindTip(lcg);
  EXPECT_FALSE(none.tip);
  EXPECT_EQ(none.attempts, 9);
  EXPECT_EQ(odd_budget.recorder.pair_rule_dropped, 0);
}

TEST(TipSearch, APoolOfFewerThanSixNumbersFindsNothingAtOnce) {
  // Eight entries but five distinct numbers: six distinct can never be drawn, and the search gives
  // up before any attempt.
  Search s({1, 1, 2, 3, 4, 5, 5, 5}, 50000);
  rtl::Lcg lcg(1);
  const TipSearch::Outcome outcome = s.search.FindTip(lcg);
  EXPECT_FALSE(outcome.tip);
  EXPECT_EQ(outcome.attempts, 0);
}

TEST(TipSearch, ATipNotFoundEndsTheSearchOfTheTipsAfterIt) {
  // Of the seven tips the odd pool allows, the cross sum leaves two (without 1, without 3),
  // and no tip may repeat another.
  FilterOptions two_tips;
  // The seven numbers sum to 49, a tip leaving out x sums to 49 - x, and 46 allows only x = 1 (48)
  // or x = 3 (46); max_shared 5 forbids a second copy of either.
  two_tips.lowest_cross_sum = 46;
  two_tips.max_shared = 5;
  Search s(kOdd, 1000, two_tips);
  uint32_t seeds = 0;
  EXPECT_EQ(s.search.FindTips(12, [&seeds](int) { return ++seeds; }), SearchEnd::kAttemptsUsedUp);
  EXPECT_EQ(s.recorder.found, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.table.size(), 2);
  // Seeds are asked for tips 1, 2 and 3 only: the third fails after its 1000 attempts and no later
  // tip is searched.
  EXPECT_EQ(seeds, 3u);
}

TEST(TipSearch, SearchesFromTheTipAfterTheKeptOnes) {
  Search s(OneToFortyNine(), 1000);
  s.table.Append({1, 2, 3, 4, 5, 6});
  s.table.Append({7, 8, 9, 10, 11, 12});
  uint32_t seed = 0;
  EXPECT_EQ(s.search.FindTips(4, [&seed](int) { return ++seed; }), SearchEnd::kAllFound);
  EXPECT_EQ(s.recorder.found, (std::vector<int>{3, 4}));
  // The table already holds four rows, more than the two asked for: nothing is added, and it still
  // reports all found.
  EXPECT_EQ(s.search.FindTips(2, [&seed](int) { return ++seed; }), SearchEnd::kAllFound);
  EXPECT_EQ(s.table.size(), 4);
}

}  // namespace
