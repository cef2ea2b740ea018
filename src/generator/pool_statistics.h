// The statistics a number pool may weigh by, each built at most once per run: an option
// whose companion option already built the same statistic reuses it.
#ifndef KUGELWERK_GENERATOR_POOL_STATISTICS_H_
#define KUGELWERK_GENERATOR_POOL_STATISTICS_H_

#include <functional>
#include <optional>

#include "charts/statistics.h"
#include "draws/draw_file.h"

class PoolStatistics {
 public:
  using Builder = std::function<Statistic()>;

  PoolStatistics(Builder pairs, Builder runs, Builder distribution, Builder outstanding);

  const Statistic& Pairs() { return pairs_.Get(); }                // 48 neighbour pairs
  const Statistic& Runs() { return runs_.Get(); }                  // 47 runs of three
  const Statistic& Distribution() { return distribution_.Get(); }  // 49 numbers drawn
  const Statistic& Outstanding() { return outstanding_.Get(); }    // 49 numbers outstanding

 private:
  class Lazy {
   public:
    explicit Lazy(Builder build) : build_(std::move(build)) {}
    const Statistic& Get();

   private:
    Builder build_;
    std::optional<Statistic> value_;
  };

  Lazy pairs_;
  Lazy runs_;
  Lazy distribution_;
  Lazy outstanding_;
};

// The statistics of `window` (start date to evaluation date) over the request's draws; the
// first one asked for throws std::runtime_error when the draw file cannot be read.
PoolStatistics StatisticsOfDraws(const DrawSnapshot& draws, DateWindow window);

#endif  // KUGELWERK_GENERATOR_POOL_STATISTICS_H_
