// Many seeds and option mixes on a made-up history: every tip the search stores is checked by
// a checker of this test's own, written from the rules rather than from the filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "draws/demo_history.h"
#include "draws/draw_file.h"
#include "generator/draw_windows.h"
#include "generator/number_pool.h"
#include "generator/pool_statistics.h"
#include "generator/tip_filters.h"
#include "generator/tip_search.h"
#include "rtl/date_text.h"

namespace {

// Discards the search's progress events, which this test does not check.
class Ignore final : public SearchObserver {
 public:
  void PairRuleDropped() override {}
  void TipFound(int, const SixNumbers&) override {}
};

// Counts every equal pair of entries, so a number repeated on one side counts once for each
// repetition. A 0 never matches a tip number, which lies in 1..49.
int Common(const SixNumbers& tip, const SixNumbers& other) {
  int common = 0;
  for (int32_t a : tip) {
    for (int32_t b : other) common += a == b;
  }
  return common;
}

int Count(const SixNumbers& tip, bool (*rule)(int32_t)) {
  return static_cast<int>(std::count_if(tip.begin(), tip.end(), rule));
}

// The primes up to 47; 49 itself is not prime.
bool IsPrimeBelow49(int32_t n) {
  for (int32_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47}) {
    if (n == p) return true;
  }
  return false;
}

// Keeps the six main numbers and drops the values after them, such as the additional number at
// index 6.
SixNumbers FirstSix(const DrawValues& draw) {
  return {draw[0], draw[1], draw[2], draw[3], draw[4], draw[5]};
}

struct Mix {
  FilterOptions filters;
  PoolOptions pool;
  RecentDraws recent;
};

// Every rule the tip must keep; the pair rule may have been given up halfway.
void ExpectKeepsTheRules(const SixNumbers& tip, const std::vector<SixNumbers>& earlier,
                         const Mix& mix, const std::vector<DrawRecord>& records, double end) {
  SCOPED_TRACE(::testing::PrintToString(tip));
  // Each number must lie in 1..49, and strictly ascending order also makes the numbers distinct.
  for (int p = 0; p < 6; ++p) {
    EXPECT_TRUE(tip[p] >= 1 && tip[p] <= 49);
    if (p > 0) {
      EXPECT_LT(tip[p - 1], tip[p]);
    }
  }
  const FilterOptions& o = mix.filters;
  for (const SixNumbers& other : earlier) {
    if (o.max_shared) {
      EXPECT_LE(Common(tip, other), *o.max_shared);
    }
    if (o.min_shared) {
      EXPECT_GE(Common(tip, other), *o.min_shared);
    }
  }
  if (o.no_neighbour_triple) {
    for (int32_t n : tip) {
      // Since the tip's numbers are distinct and the zeros match nothing, a count of 3 means n, n
      // + 1 and n + 2 are all in the tip.
      EXPECT_FALSE(Common(tip, {n, n + 1, n + 2, 0, 0, 0}) == 3);
    }
  }
  // The cross-sum bounds are always checked, because `RandomMix` always sets them.
  int sum = 0;
  for (int32_t n : tip) sum += n;
  EXPECT_GE(sum, o.lowest_cross_sum);
  EXPECT_LE(sum, o.highest_cross_sum);
  if (o.min_odd) {
    EXPECT_GE(Count(tip, [](int32_t n) { return n % 2 == 1; }), *o.min_odd);
  }
  if (o.min_even) {
    EXPECT_GE(Count(tip, [](int32_t n) { return n % 2 == 0; }), *o.min_even);
  }
  if (o.min_primes) {
    EXPECT_GE(Count(tip, IsPrimeBelow49), *o.min_primes);
  }
  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    const SixNumbers numbers = FirstSix(mix.recent.draws[draw]);
    if (o.max_from_draw[draw]) {
      EXPECT_LE(Common(tip, numbers), *o.max_from_draw[draw]);
    }
    // A limit of 0 also took the draw's numbers, the additional number too, out of the pool.
    if (mix.pool.without_draw[draw]) {
      EXPECT_EQ(Common(tip, numbers), 0);
      EXPECT_EQ(std::count(tip.begin(), tip.end(), mix.recent.draws[draw][6]), 0);
    }
  }
  if (mix.pool.avoid_months) {
    // Because the tip is ascending, a first number above 12 keeps every number out of 1..12.
    EXPECT_GT(tip[0], 12);
  }
  for (const auto& limit : o.windows) {
    if (!limit) continue;
    for (const DrawRecord& record : records) {
      // The window holds the days in (end - 7 * weeks, end]. A draw must share fewer numbers than
      // the limit, because a draw sharing exactly `hits` numbers rejects the tip.
      if (record.Datum <= end - 7.0 * limit->weeks || record.Datum > end) continue;
      SixNumbers drawn;
      for (int i = 0; i < 6; ++i) drawn[i] = record.Zahlen[i];
      EXPECT_LT(Common(tip, drawn), limit->hits) << "draw of day " << record.Datum;
    }
  }
}

// The three recent draws are the records counted back from index `last` by the draw index; the
// options are chosen at random around them.
Mix RandomMix(std::mt19937& random, const std::vector<DrawRecord>& records, std::size_t last) {
  auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto between = [&random](int lowest, int highest) {
    // The modulo width highest - lowest + 1 makes both bounds reachable.
    return lowest + static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1));
  };
  auto maybe = [&](int lowest, int highest) -> std::optional<int32_t> {
    if (!chance(50)) return std::nullopt;
    return between(lowest, highest);
  };
  Mix mix;
  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    const DrawRecord& record = records[last - draw];
    std::copy(record.Zahlen.begin(), record.Zahlen.end(), mix.recent.draws[draw].begin());
  }
  FilterOptions& f = mix.filters;
  f.max_shared = maybe(1, 4);
  f.min_shared = maybe(0, 2);
  f.neighbour_pair = chance(50);
  f.no_neighbour_triple = chance(50);
  f.lowest_cross_sum = between(21, 150);
  // The lowest bound is at most 150, so this range starts at no more than 180 and is never empty
  // below 279.
  f.highest_cross_sum = between(f.lowest_cross_sum + 30, 279);
  f.min_odd = maybe(1, 4);
  f.min_primes = maybe(1, 3);
  for (auto& most : f.max_from_draw) most = maybe(0, 4);
  f.min_even = maybe(1, 4);
  if (chance(60)) f.windows[0] = WindowLimit{between(3, 7), between(1, 120)};
  if (chance(60)) f.windows[1] = WindowLimit{between(2, 7), between(1, 120)};
  if (chance(60)) f.windows[2] = WindowLimit{between(3, 7), kAllDrawsWeeks};

  PoolOptions& p = mix.pool;
  p.frequent_pairs = chance(30);
  p.rare_pairs = chance(30);
  p.frequent_runs = chance(30);
  p.rare_runs = chance(30);
  if (chance(30)) p.often_drawn = between(1, 75);
  if (chance(30)) p.rarely_drawn = between(1, 75);
  if (chance(50)) p.outstanding = between(1, 75);
  p.last_draw_neighbours = chance(30);
  p.preferred_only = chance(15);
  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    // An unset limit is not equal to 0, so only an explicit limit of 0 takes the draw out of the
    // pool.
    p.without_draw[draw] = f.max_from_draw[draw] == 0;
  }
  p.avoid_months = chance(20);
  p.lighten_dates = chance(20);
  return mix;
}

TEST(TipSearchProperty, EveryStoredTipKeepsEveryRuleButThePair) {
  // The demo history has 1955 draws ending on 30.12.2017, and each run ends its statistics and
  // windows at one of its last 200 draws.
  const std::vector<DrawRecord> history = MakeDemoHistory(*rtl::ParseDate("30.12.2017"), 1955);
  const DrawSnapshot draws = MemoryDrawSource(EncodeDrawFile(history)).Read();
  std::mt19937 random(49);
  int stored = 0;
  for (int run = 0; run < 80; ++run) {
    SCOPED_TRACE(run);
    const std::size_t last = history.size() - 1 - random() % 200;
    const double end = history[last].Datum;
    const Mix mix = RandomMix(random, history, last);
    PoolStatistics statistics = StatisticsOfDraws(draws, {*rtl::ParseDate("01.01.2000"), end});
    const std::optional<NumberPool> pool = BuildNumberPool(mix.pool, statistics, mix.recent);
    // Some pool options leave no pool; such a run is skipped.
    if (!pool) continue;
    SnapshotWindows windows(draws, end);
    TipFilters filters(mix.filters, mix.recent, windows);
    TipTable table;
    Ignore ignore;
    TipSearch search(*pool, 3000, filters, table, ignore);
    uint32_t seed = random();
    // Each tip gets the next seed. The search's end reason is ignored, since every tip stored
    // before the search ends is checked all the same.
    search.FindTips(12, [&seed](int) { return seed++; });

    std::vector<SixNumbers> earlier;
    // Each tip is checked only against the tips stored before it, which is what the filters
    // compared it with.
    for (const PreparedNumbers& tip : table.rows()) {
      ExpectKeepsTheRules(tip.numbers(), earlier, mix, history, end);
      earlier.push_back(tip.numbers());
      ++stored;
    }
  }
  // Up to 960 tips can be stored; requiring more than 200 keeps the checks from passing on nearly
  // empty tables.
  EXPECT_GT(stored, 200);
}

}  // namespace
