/*
 * Gives each of the four pool statistics a builder that reads the request's draws from the start
 * date on. A Lazy runs its builder on the first Get and hands out the stored result after that, so
 * an unused statistic costs nothing.
 */
#include "generator/pool_statistics.h"

#include <span>
#include <utility>

PoolStatistics::PoolStatistics(Builder pairs, Builder runs, Builder distribution,
                               Builder outstanding)
    : pairs_(std::move(pairs)),
      runs_(std::move(runs)),
      distribution_(std::move(distribution)),
      outstanding_(std::move(outstanding)) {}

const Statistic& PoolStatistics::Lazy::Get() {
  // A builder that throws stores nothing, so the next Get builds again.
  if (!value_) value_ = build_();
  return *value_;
}

PoolStatistics StatisticsOfDraws(const DrawSnapshot& draws, DateWindow window) {
  using StatisticOfWindow = Statistic (*)(std::span<const DrawRecord>, DateWindow);
  // The builders hold draws by reference, so the snapshot must outlive the returned
  // PoolStatistics.
  auto builder = [&draws, window](StatisticOfWindow statistic) -> PoolStatistics::Builder {
    return [&draws, window, statistic] {
      // No statistic counts a draw before the start date: those are passed over unread, so a
      // longer history costs nothing here.
      const std::span<const DrawRecord> records = RecordsOrThrow(draws);
      return statistic(records.subspan(draws.days.FirstNotBefore(window.from)), window);
    };
  };
  return PoolStatistics(builder(NeighbourPairs), builder(RunsOfThree), builder(NumberDistribution),
                        builder(OutstandingNumbers));
}
