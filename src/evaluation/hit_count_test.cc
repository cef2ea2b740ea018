/*
 * Checks that the exact pair count and the mask path give the same hits. This is tested on fixed
 * edge cases and on random sets full of repeats, zeros, negatives and numbers above 49.
 */
#include "evaluation/hit_count.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// With 5 twice on both sides, each of the two tip places matches each of the two winning places,
// so the count is 2×2 = 4. The row outside 1..49 is irregular, so it falls back to the pair count
// and still finds 6.
TEST(HitCount, CountsEveryPlaceAgainstEveryWinningNumber) {
  struct {
    SixNumbers winning;
    SixNumbers tip;
    int hits;
  } const cases[] = {
      {{1, 2, 3, 40, 41, 42}, {1, 2, 3, 4, 5, 6}, 3},
      {{5, 10, 20, 30, 40, 49}, {5, 5, 6, 7, 8, 9}, 2},   // a tip's repeated number twice
      {{5, 5, 20, 30, 40, 49}, {5, 6, 7, 8, 9, 10}, 2},   // a record's repeated number twice
      {{5, 5, 20, 30, 40, 49}, {5, 5, 7, 8, 9, 10}, 4},   // both: every pair
      {{0, 50, 255, 3, 4, 5}, {0, 50, 255, 3, 4, 5}, 6},  // numbers outside 1..49 still match
      {{7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountHits(c.winning, c.tip), c.hits);
    EXPECT_EQ(CountHits(PreparedNumbers(c.winning), PreparedNumbers(c.tip)), c.hits);
  }
}

TEST(HitCount, OnlySixDistinctNumbersFromOneToFortyNineAreRegular) {
  EXPECT_TRUE(IsRegular({1, 2, 3, 4, 5, 49}));
  EXPECT_FALSE(IsRegular({0, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(IsRegular({1, 2, 3, 4, 5, 50}));
  EXPECT_FALSE(IsRegular({-1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(IsRegular({1, 1, 3, 4, 5, 6}));
  // The bits 1 to 5 give 0b111110, and 49 adds bit 49.
  EXPECT_EQ(NumberMask({1, 2, 3, 4, 5, 49}), 0b111110u | (uint64_t{1} << 49));
  EXPECT_EQ(PreparedNumbers({1, 1, 3, 4, 5, 6}).mask(), 0u);
}

// Numbers from a range wide enough to hit repeats, 0 and values above 49 often.
SixNumbers RandomNumbers(std::mt19937& random, int lowest, int highest) {
  // Both bounds are inclusive.
  std::uniform_int_distribution<int> number(lowest, highest);
  SixNumbers numbers;
  for (int32_t& n : numbers) n = number(random);
  return numbers;
}

// The fixed seed makes every run test the same sets. Each set is counted against each set, itself
// included.
TEST(HitCount, MaskAndPairCountAgree) {
  std::mt19937 random(20130504);
  std::vector<SixNumbers> sets;
  for (int i = 0; i < 300; ++i) sets.push_back(RandomNumbers(random, 1, 49));
  for (int i = 0; i < 300; ++i) sets.push_back(RandomNumbers(random, -2, 60));
  for (int i = 0; i < 100; ++i) sets.push_back(RandomNumbers(random, 1, 8));  // many repeats
  int regular_pairs = 0;
  for (const SixNumbers& winning : sets) {
    const PreparedNumbers prepared_winning(winning);
    for (const SixNumbers& tip : sets) {
      const PreparedNumbers prepared_tip(tip);
      regular_pairs += prepared_winning.regular() && prepared_tip.regular() ? 1 : 0;
      // ASSERT ends the test at the first disagreement instead of reporting every one of the many
      // pairs.
      ASSERT_EQ(CountHits(prepared_winning, prepared_tip), CountHits(winning, tip));
    }
  }
  EXPECT_GT(regular_pairs, 10000);  // the mask path was taken, not only the pair count
}

}  // namespace
