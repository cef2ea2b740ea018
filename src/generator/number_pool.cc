#include "generator/number_pool.h"

#include <algorithm>

#include "rtl/rounding.h"

namespace {

constexpr int kHighestNumber = 49;
constexpr uint8_t kEmpty = 0;
// The share of the range that counts as frequent or rare for pairs and runs of three.
constexpr double kGroupShare = 0.3;
// Every number of a draw the neighbours of which are preferred weighs in four times.
constexpr int kNeighbourWeight = 4;
// 1 to 12 are the months, 1 to 31 the days that players of dates favour.
constexpr int kLastMonth = 12;
constexpr int kLastDay = 31;

// A statistic's range, as its chart's left axis holds it.
struct Range {
  double min;
  double max;
  double Span() const { return max - min; }
};

Range RangeOf(const Statistic& statistic) {
  return {static_cast<double>(statistic.Minimum()), static_cast<double>(statistic.Maximum())};
}

void Append(NumberPool& pool, int number, int times) {
  pool.insert(pool.end(), times, static_cast<uint8_t>(number));
}

enum class Preference { kFrequent, kRare };

bool Passes(Preference preference, int y, Range range) {
  if (preference == Preference::kFrequent) {
    return y > rtl::RoundHalfEven(range.max - kGroupShare * range.Span()) &&
           y <= rtl::RoundHalfEven(range.max);
  }
  return y > 0 && y <= rtl::RoundHalfEven(range.min + kGroupShare * range.Span());
}

// Point k stands for the group k+1 .. k+size. The last point is never looked at, nor for
// runs of three the one before it: the groups run from 1 up to Count - 1 only.
void AppendGroups(NumberPool& pool, const Statistic& statistic, int size, Preference preference) {
  const Range range = RangeOf(statistic);
  const int last = static_cast<int>(statistic.points.size()) - size;
  for (int k = 0; k <= last; ++k) {
    if (!Passes(preference, statistic.points[k].y, range)) continue;
    for (int n = k + 1; n <= k + size; ++n) Append(pool, n, 1);
  }
}

enum class Band { kTop, kBottom };

bool InBand(Band band, int y, Range range, double share) {
  if (band == Band::kTop) {
    return rtl::RoundHalfEven(range.max - share * range.Span()) <= y &&
           y <= rtl::RoundHalfEven(range.max);
  }
  return rtl::RoundHalfEven(range.min) <= y &&
         y <= rtl::RoundHalfEven(range.min + share * range.Span());
}

// Point k stands for the number k+1: twice for the band of `percent`, once more for the
// band of half of it.
void AppendBands(NumberPool& pool, const Statistic& statistic, Band band, int32_t percent) {
  struct Pass {
    double share;
    int times;
  };
  const Range range = RangeOf(statistic);
  for (const Pass pass : {Pass{percent / 100.0, 2}, Pass{percent / 200.0, 1}}) {
    for (std::size_t k = 0; k < statistic.points.size(); ++k) {
      if (InBand(band, statistic.points[k].y, range, pass.share)) {
        Append(pool, static_cast<int>(k) + 1, pass.times);
      }
    }
  }
}

// Only neighbours from 1 to 49 are taken: a damaged record's value above 50 has none a tip
// could hold.
void AppendNeighbours(NumberPool& pool, const DrawValues& draw) {
  for (const int z : draw) {
    if (z > 1 && z - 1 <= kHighestNumber) Append(pool, z - 1, kNeighbourWeight);
    if (z < kHighestNumber) Append(pool, z + 1, kNeighbourWeight);
  }
}

// The six winning numbers and the additional number of the draw.
void EmptyNumbersOf(NumberPool& pool, const DrawValues& draw) {
  for (uint8_t& entry : pool) {
    if (std::find(draw.begin(), draw.begin() + 7, entry) != draw.begin() + 7) entry = kEmpty;
  }
}

void EmptyMonths(NumberPool& pool) {
  for (uint8_t& entry : pool) {
    if (entry <= kLastMonth) entry = kEmpty;
  }
}

// A number whose only entry is its base entry leaves the pool.
void EmptyFirstEntryOfEachDay(NumberPool& pool) {
  for (int n = 1; n <= kLastDay; ++n) {
    const auto first = std::find(pool.begin(), pool.end(), n);
    if (first != pool.end()) *first = kEmpty;
  }
}

// An empty entry takes the pool's last entry (again and again while that is empty too), so
// the order of what stays is the order the draws by index see.
void Compact(NumberPool& pool) {
  for (std::size_t i = 0; i < pool.size(); ++i) {
    while (i < pool.size() && pool[i] == kEmpty) {
      pool[i] = pool.back();
      pool.pop_back();
    }
  }
}

}  // namespace

std::optional<NumberPool> BuildNumberPool(const PoolOptions& options, PoolStatistics& statistics,
                                          const RecentDraws& recent) {
  NumberPool pool;
  if (options.frequent_pairs) AppendGroups(pool, statistics.Pairs(), 2, Preference::kFrequent);
  if (options.rare_pairs) AppendGroups(pool, statistics.Pairs(), 2, Preference::kRare);
  if (options.frequent_runs) AppendGroups(pool, statistics.Runs(), 3, Preference::kFrequent);
  if (options.rare_runs) AppendGroups(pool, statistics.Runs(), 3, Preference::kRare);
  if (options.often_drawn) {
    AppendBands(pool, statistics.Distribution(), Band::kTop, *options.often_drawn);
  }
  if (options.rarely_drawn) {
    AppendBands(pool, statistics.Distribution(), Band::kBottom, *options.rarely_drawn);
  }
  if (options.outstanding) {
    AppendBands(pool, statistics.Outstanding(), Band::kTop, *options.outstanding);
  }
  if (options.last_draw_neighbours) AppendNeighbours(pool, recent.draws[kLastDraw]);

  if (options.preferred_only && pool.size() < 6) return std::nullopt;
  if (!options.preferred_only) {
    for (int n = 1; n <= kHighestNumber; ++n) Append(pool, n, 1);
  }

  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    if (options.without_draw[draw]) EmptyNumbersOf(pool, recent.draws[draw]);
  }
  if (options.avoid_months) EmptyMonths(pool);
  if (options.lighten_dates) EmptyFirstEntryOfEachDay(pool);
  Compact(pool);
  return pool;
}
