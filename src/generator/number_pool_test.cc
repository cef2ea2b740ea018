/*
 * Pins down BuildNumberPool entry by entry. FakeStatistics hands PoolStatistics four builders that
 * return hand-made statistics and count their calls, so a test can also check which statistics
 * were built. Where order matters the whole pool is compared, since that is the order of drawing
 * by index; elsewhere Weights, the entries per number. Cases cover options that only remove
 * numbers, preferred-only with too few entries, neighbours of the last draw, half-to-even
 * thresholds for pairs and runs, the two bands, flat statistics, a pool of 719 entries, a zero
 * limit per recent draw and compaction order.
 */
#include "generator/number_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A statistic whose point k has y = ys[k] (standing for k + 1).
Statistic Bars(const std::vector<int>& ys) {
  // Point k holds k + 1 and ys[k], matching how the pool reads point k.
  Statistic statistic;
  for (std::size_t k = 0; k < ys.size(); ++k) {
    statistic.points.push_back({static_cast<int>(k) + 1, ys[k]});
  }
  return statistic;
}

Statistic Flat(int count, int y) { return Bars(std::vector<int>(count, y)); }

// Hand-made statistics that count how often each is built.
struct FakeStatistics {
  // At y = 0 everywhere no pair or run passes: frequent needs y above round(0) and rare needs y
  // above 0.
  Statistic pairs = Flat(48, 0);
  Statistic runs = Flat(47, 0);
  Statistic distribution = Flat(49, 0);
  Statistic outstanding = Flat(49, 1);
  // Builds per statistic, in the order pairs, runs, distribution, outstanding.
  std::array<int, 4> built{};

  PoolStatistics Make() {
    auto builder = [this](int i, const Statistic& statistic) {
      // Holds a reference to the member, so edits made to the fake before the statistic is built
      // are what the pool sees.
      return [this, i, &statistic] {
        ++built[i];
        return statistic;
      };
    };
    return PoolStatistics(builder(0, pairs), builder(1, runs), builder(2, distribution),
                          builder(3, outstanding));
  }
};

NumberPool Build(const PoolOptions& options, FakeStatistics& fake, const RecentDraws& recent = {}) {
  PoolStatistics statistics = fake.Make();
  const std::optional<NumberPool> pool = BuildNumberPool(options, statistics, recent);
  // A nullopt becomes a logic_error, which gtest reports as a failed test.
  if (!pool) throw std::logic_error("no pool");
  return *pool;
}

// How many entries each number has, index 0 unused.
std::array<int, 50> Weights(const NumberPool& pool) {
  std::array<int, 50> weights{};
  // at() throws on an entry above 49 instead of writing out of range.
  for (const uint8_t n : pool) ++weights.at(n);
  return weights;
}

std::array<int, 50> Uniform(int from, int to) {
  std::array<int, 50> weights{};
  for (int n = from; n <= to; ++n) weights[n] = 1;
  return weights;
}

TEST(NumberPool, OptionsThatOnlyTakeNumbersOutLeaveTheRestOnce) {
  PoolOptions none;
  PoolOptions months;
  months.avoid_months = true;
  PoolOptions dates;
  dates.lighten_dates = true;
  const struct {
    std::string name;
    PoolOptions options;
    std::array<int, 50> weights;
  } cases[] = {
      {"no option", none, Uniform(1, 49)},
      {"CheckBox32", months, Uniform(13, 49)},
      {"CheckBox33: each of 1 to 31 loses its only entry", dates, Uniform(32, 49)},
  };
  for (const auto& c : cases) {
    FakeStatistics fake;
    EXPECT_EQ(Weights(Build(c.options, fake)), c.weights) << c.name;
    // None of these options reads a statistic, so no builder runs.
    EXPECT_EQ(fake.built, (std::array<int, 4>{})) << c.name;
  }
}

TEST(NumberPool, PreferredOnlyNeedsSixPreferredEntries) {
  FakeStatistics fake;
  PoolOptions options;
  options.preferred_only = true;
  PoolStatistics statistics = fake.Make();
  // No option prefers anything, so the pool is empty, fewer than six.
  EXPECT_FALSE(BuildNumberPool(options, statistics, {}));

  // Three frequent pairs give six entries: enough, and no base entries come with them.
  fake.pairs = Flat(48, 0);
  // Points 4, 20 and 30 are pairs 5-6, 21-22 and 31-32; with min 0 and max 9, frequent needs y
  // above round(6.3) = 6.
  for (int k : {4, 20, 30}) fake.pairs.points[k].y = 9;
  options.frequent_pairs = true;
  EXPECT_EQ(Build(options, fake), (NumberPool{5, 6, 21, 22, 31, 32}));
}

TEST(NumberPool, NeighboursOfTheLastDrawComeFourTimesEachInTheDrawsOrder) {
  RecentDraws recent;
  recent.draws[kLastDraw] = {1, 7, 8, 20, 33, 49, 0, 5};
  PoolOptions options;
  options.last_draw_neighbours = true;
  FakeStatistics fake;
  const NumberPool pool = Build(options, fake, recent);

  NumberPool expected;
  // Each value of the draw in turn: 1 gives only 2, 49 only 48, the seventh value 0 only 1, and
  // the eighth value 5 gives 4 and 6.
  for (int n : {2, 6, 8, 7, 9, 19, 21, 32, 34, 48, 1, 4, 6}) expected.insert(expected.end(), 4, n);
  for (int n = 1; n <= 49; ++n) expected.push_back(n);
  EXPECT_EQ(pool, expected);
}

TEST(NumberPool, ADamagedDrawValueGivesNoNeighbourOutsideOneToFortyNine) {
  RecentDraws recent;
  // 50 gives 49 four times and nothing above; 200 gives nothing, as 199 is above 49 and 200 is not
  // below 49.
  recent.draws[kLastDraw] = {50, 200, 3, 4, 5, 6, 0, 0};
  PoolOptions options;
  options.last_draw_neighbours = true;
  FakeStatistics fake;
  const NumberPool pool = Build(options, fake, recent);
  for (const uint8_t n : pool) EXPECT_TRUE(n >= 1 && n <= 49) << int{n};
  EXPECT_EQ(Weights(pool)[49], 4 + 1);  // from 50, and the base entry
}

TEST(NumberPool, FrequentAndRareGroupsRoundTheirThresholdsHalfToEven) {
  // Min 1, Max 6: frequent is y > round(4.5) = 4, rare is 0 < y <= round(2.5) = 2.
  FakeStatistics fake;
  fake.pairs = Flat(48, 3);
  fake.pairs.points[0].y = 6;   // 1-2 frequent
  fake.pairs.points[1].y = 5;   // 2-3 frequent
  fake.pairs.points[2].y = 4;   // 3-4 neither
  fake.pairs.points[5].y = 6;   // 6-7 frequent
  fake.pairs.points[10].y = 1;  // 11-12 rare
  fake.pairs.points[20].y = 2;  // 21-22 rare
  fake.pairs.points[40].y = 2;  // 41-42 rare
  fake.pairs.points[47].y = 6;  // 48-49 is never looked at
  PoolOptions frequent;
  frequent.frequent_pairs = true;
  frequent.preferred_only = true;
  EXPECT_EQ(Build(frequent, fake), (NumberPool{1, 2, 2, 3, 6, 7}));

  PoolOptions rare;
  rare.rare_pairs = true;
  rare.preferred_only = true;
  EXPECT_EQ(Build(rare, fake), (NumberPool{11, 12, 21, 22, 41, 42}));

  // A pair that never came is not rare, even at the minimum.
  fake.pairs.points[10].y = 0;
  rare.preferred_only = false;
  const NumberPool pool = Build(rare, fake);
  // Without preferred_only the 49 base entries follow, so 1 comes fifth; point 10 at 0 no longer
  // passes.
  EXPECT_EQ(NumberPool(pool.begin(), pool.begin() + 5), (NumberPool{21, 22, 41, 42, 1}));
}

TEST(NumberPool, RunsOfThreeAppendTheirThreeNumbersAndSkipTheLastTwoRuns) {
  FakeStatistics fake;
  fake.runs = Flat(47, 0);
  fake.runs.points[0].y = 2;   // 1-2-3
  fake.runs.points[44].y = 2;  // 45-46-47, the last run looked at
  fake.runs.points[45].y = 2;  // 46-47-48
  fake.runs.points[46].y = 2;  // 47-48-49
  PoolOptions options;
  options.frequent_runs = true;
  options.preferred_only = true;
  // 47 points and size 3 give last = 44, so points 45 and 46 are never looked at.
  EXPECT_EQ(Build(options, fake), (NumberPool{1, 2, 3, 45, 46, 47}));
}

TEST(NumberPool, BandsGiveTwoEntriesAndTheNarrowBandOneMore) {
  // Min 0, Max 10 and 30 %: the band is 7..10, the narrow band round(8.5) = 8..10.
  FakeStatistics fake;
  fake.distribution = Flat(49, 5);
  fake.distribution.points[0].y = 0;
  fake.distribution.points[1].y = 10;  // 2: 3 entries in the top band
  fake.distribution.points[2].y = 8;   // 3: 3
  fake.distribution.points[3].y = 7;   // 4: 2
  fake.distribution.points[4].y = 3;   // 5: bottom band 0..3, narrow 0..round(1.5) = 2: 2
  fake.distribution.points[5].y = 2;   // 6: bottom 3
  PoolOptions often;
  often.often_drawn = 30;
  often.preferred_only = true;
  // The wide pass runs over every number before the narrow pass adds its single entries, hence 2,
  // 3 and 4 twice each, then 2 and 3.
  EXPECT_EQ(Build(often, fake), (NumberPool{2, 2, 3, 3, 4, 4, 2, 3}));

  PoolOptions rarely;
  rarely.rarely_drawn = 30;
  rarely.preferred_only = true;
  // The bottom band 0..3 holds 1, 5 and 6; the narrow band 0..2 holds 1 and 6.
  EXPECT_EQ(Build(rarely, fake), (NumberPool{1, 1, 5, 5, 6, 6, 1, 6}));
}

TEST(NumberPool, EqualValuesPassEveryBandAndNoFrequentTest) {
  FakeStatistics fake;
  fake.distribution = Flat(49, 7);
  fake.pairs = Flat(48, 7);
  PoolOptions often;
  often.often_drawn = 30;
  std::array<int, 50> four_each{};
  for (int n = 1; n <= 49; ++n) four_each[n] = 4;
  // With min and max both 7, both bands are 7..7, so each number gets 2 + 1 band entries and its
  // base entry.
  EXPECT_EQ(Weights(Build(often, fake)), four_each);

  PoolOptions frequent;
  frequent.frequent_pairs = true;
  // Frequent needs y above round(7), which 7 never is.
  EXPECT_EQ(Weights(Build(frequent, fake)), Uniform(1, 49));

  PoolOptions rare;
  rare.rare_pairs = true;
  rare.preferred_only = true;
  // Rare needs 0 < y <= 7, so all 47 pairs looked at pass, two entries each.
  EXPECT_EQ(Build(rare, fake).size(), 47u * 2);
}

TEST(NumberPool, EachStatisticIsBuiltAtMostOnce) {
  FakeStatistics fake;
  PoolOptions options;
  options.frequent_pairs = options.rare_pairs = true;
  options.frequent_runs = options.rare_runs = true;
  options.often_drawn = options.rarely_drawn = options.outstanding = 30;
  Build(options, fake);
  EXPECT_EQ(fake.built, (std::array<int, 4>{1, 1, 1, 1}));

  FakeStatistics rare_only;
  PoolOptions rare;
  rare.rare_pairs = true;
  rare.rarely_drawn = 30;
  Build(rare, rare_only);
  // Rare pairs read pairs and rarely_drawn reads the distribution; runs and outstanding stay
  // unbuilt.
  EXPECT_EQ(rare_only.built, (std::array<int, 4>{1, 0, 1, 0}));
}

TEST(NumberPool, GrowsPastFiveHundredAndOneEntriesKeepingEveryWeight) {
  FakeStatistics fake;
  fake.pairs = Flat(48, 1);
  fake.runs = Flat(47, 1);
  fake.distribution = Flat(49, 1);
  fake.outstanding = Flat(49, 1);
  PoolOptions options;
  options.frequent_pairs = options.rare_pairs = true;
  options.frequent_runs = options.rare_runs = true;
  options.often_drawn = options.rarely_drawn = options.outstanding = 75;
  const NumberPool pool = Build(options, fake);
  // Rare pairs 1-2 .. 47-48, rare runs up to 45-46-47, three bands of three, the base.
  EXPECT_EQ(pool.size(), 47u * 2 + 45 * 3 + 3 * 49 * 3 + 49);
  // 94 + 135 + 441 + 49 = 719 entries.
  const std::array<int, 50> weights = Weights(pool);
  // 1 lies in one pair and one run; 25 in pairs 24-25 and 25-26 and in runs 23-24-25 to 25-26-27;
  // 48 only in pair 47-48, since runs stop at 45-46-47.
  EXPECT_EQ(weights[1], 1 + 1 + 9 + 1);
  EXPECT_EQ(weights[25], 2 + 3 + 9 + 1);
  EXPECT_EQ(weights[48], 1 + 0 + 9 + 1);
  EXPECT_EQ(weights[49], 0 + 0 + 9 + 1);
}

TEST(NumberPool, ALimitOfZeroTakesTheDrawsSevenNumbersOut) {
  RecentDraws recent;
  recent.draws[kLastDraw] = {1, 7, 8, 20, 33, 49, 12, 5};
  recent.draws[kSecondLastDraw] = {2, 3, 4, 5, 6, 9, 10, 11};
  recent.draws[kThirdLastDraw] = {40, 41, 42, 43, 44, 45, 46, 47};
  const struct {
    int draw;
    std::vector<int> gone;
  } cases[] = {
      // The super number (5, 11, 47) stays; 49, the pool's last entry, goes too.
      {kLastDraw, {1, 7, 8, 20, 33, 49, 12}},
      {kSecondLastDraw, {2, 3, 4, 5, 6, 9, 10}},
      {kThirdLastDraw, {40, 41, 42, 43, 44, 45, 46}},
  };
  for (const auto& c : cases) {
    PoolOptions options;
    options.without_draw[c.draw] = true;
    FakeStatistics fake;
    std::array<int, 50> expected = Uniform(1, 49);
    for (int n : c.gone) expected[n] = 0;
    // Weights are compared rather than the pool, since compaction reorders what stays.
    EXPECT_EQ(Weights(Build(options, fake, recent)), expected) << c.draw;
  }
}

TEST(NumberPool, CompactionMovesTheLastEntriesIntoTheGaps) {
  PoolOptions options;
  options.avoid_months = true;
  FakeStatistics fake;
  NumberPool expected;
  // Entries 1 to 12 lead the pool, so slot 0 takes 49, slot 1 takes 48 and so on to slot 11 taking
  // 38; 13 to 37 keep their places.
  for (int n = 49; n >= 38; --n) expected.push_back(n);
  for (int n = 13; n <= 37; ++n) expected.push_back(n);
  EXPECT_EQ(Build(options, fake), expected);
}

}  // namespace
