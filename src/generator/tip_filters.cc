#include "generator/tip_filters.h"

#include <algorithm>

namespace {

// The primes below 49, one bit each.
constexpr uint64_t kPrimes = (uint64_t{1} << 2) | (uint64_t{1} << 3) | (uint64_t{1} << 5) |
                             (uint64_t{1} << 7) | (uint64_t{1} << 11) | (uint64_t{1} << 13) |
                             (uint64_t{1} << 17) | (uint64_t{1} << 19) | (uint64_t{1} << 23) |
                             (uint64_t{1} << 29) | (uint64_t{1} << 31) | (uint64_t{1} << 37) |
                             (uint64_t{1} << 41) | (uint64_t{1} << 43) | (uint64_t{1} << 47);

bool IsPrime(int32_t n) { return n >= 0 && n < 64 && ((kPrimes >> n) & 1) != 0; }

SixNumbers WinningNumbersOf(const DrawValues& draw) {
  SixNumbers numbers;
  std::copy(draw.begin(), draw.begin() + 6, numbers.begin());
  return numbers;
}

}  // namespace

int CountEven(const SixNumbers& tip) {
  return static_cast<int>(
      std::count_if(tip.begin(), tip.end(), [](int32_t n) { return n % 2 == 0; }));
}

int CountOdd(const SixNumbers& tip) { return static_cast<int>(tip.size()) - CountEven(tip); }

bool HasNeighbourPair(const SixNumbers& tip) {
  for (std::size_t p = 0; p + 1 < tip.size(); ++p) {
    if (tip[p] + 1 == tip[p + 1]) return true;
  }
  return false;
}

bool HasNeighbourTriple(const SixNumbers& tip) {
  for (std::size_t p = 0; p + 2 < tip.size(); ++p) {
    if (tip[p] + 1 == tip[p + 1] && tip[p + 1] + 1 == tip[p + 2]) return true;
  }
  return false;
}

int primzahlen(const SixNumbers& tip) {
  return static_cast<int>(std::count_if(tip.begin(), tip.end(), IsPrime));
}

int CrossSum(const SixNumbers& tip) {
  int sum = 0;
  for (const int32_t n : tip) sum += n;
  return sum;
}

TipFilters::TipFilters(const FilterOptions& options, const RecentDraws& recent,
                       DrawWindows& windows, rtl::BitCounting counting)
    : options_(options),
      recent_{PreparedNumbers(WinningNumbersOf(recent.draws[kLastDraw])),
              PreparedNumbers(WinningNumbersOf(recent.draws[kSecondLastDraw])),
              PreparedNumbers(WinningNumbersOf(recent.draws[kThirdLastDraw]))},
      windows_(windows),
      counting_(counting) {}

namespace {

// The most (filter 1) and the fewest (filter 2) numbers the candidate shares with an earlier
// tip: 0 and 6 when there is none.
[[gnu::always_inline]] inline bool SharesPass(const FilterOptions& options,
                                              const PreparedNumbers& candidate,
                                              std::span<const PreparedNumbers> earlier_tips) {
  if (!options.max_shared && !options.min_shared) return true;
  int most = 0;
  int fewest = 6;
  for (const PreparedNumbers& earlier : earlier_tips) {
    const int shared = CountHits(earlier, candidate);
    most = std::max(most, shared);
    fewest = std::min(fewest, shared);
  }
  if (options.max_shared && most > *options.max_shared) return false;
  return !options.min_shared || fewest >= *options.min_shared;
}

// The test, inlined into one copy for each way of counting bits.
[[gnu::always_inline]] inline bool Passes(const FilterOptions& options,
                                          const std::array<PreparedNumbers, 3>& recent,
                                          DrawWindows& windows, const PreparedNumbers& candidate,
                                          std::span<const PreparedNumbers> earlier_tips) {
  const SixNumbers& tip = candidate.numbers();
  if (!SharesPass(options, candidate, earlier_tips)) return false;
  if (options.neighbour_pair && !HasNeighbourPair(tip)) return false;
  if (options.no_neighbour_triple && HasNeighbourTriple(tip)) return false;
  const int sum = CrossSum(tip);
  if (sum < options.lowest_cross_sum || sum > options.highest_cross_sum) return false;
  if (options.min_odd && CountOdd(tip) < *options.min_odd) return false;
  if (options.min_primes && primzahlen(tip) < *options.min_primes) return false;
  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    const auto& most = options.max_from_draw[draw];
    if (most && CountHits(recent[draw], candidate) > *most) return false;
  }
  if (options.min_even && CountEven(tip) < *options.min_even) return false;
  // The draw windows come last: they are the dearest to ask.
  for (const auto& limit : options.windows) {
    if (limit && windows.Reached(candidate, limit->hits, limit->weeks)) return false;
  }
  return true;
}

KW_TARGET_POPCNT bool PassesCountingByProcessor(const FilterOptions& options,
                                                const std::array<PreparedNumbers, 3>& recent,
                                                DrawWindows& windows,
                                                const PreparedNumbers& candidate,
                                                std::span<const PreparedNumbers> earlier_tips) {
  return Passes(options, recent, windows, candidate, earlier_tips);
}

bool PassesPortably(const FilterOptions& options, const std::array<PreparedNumbers, 3>& recent,
                    DrawWindows& windows, const PreparedNumbers& candidate,
                    std::span<const PreparedNumbers> earlier_tips) {
  return Passes(options, recent, windows, candidate, earlier_tips);
}

}  // namespace

bool TipFilters::Accepts(const PreparedNumbers& candidate,
                         std::span<const PreparedNumbers> earlier_tips) {
  return counting_ == rtl::BitCounting::kProcessor
             ? PassesCountingByProcessor(options_, recent_, windows_, candidate, earlier_tips)
             : PassesPortably(options_, recent_, windows_, candidate, earlier_tips);
}
