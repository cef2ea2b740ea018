/*
 * Implements the candidate test. The share limits against earlier tips run inline first. The
 * remaining filters run on the candidate's 64-bit mask, in which bit n stands for number n. Where
 * the candidate is regular, even numbers, primes and neighbours are counted with bit operations;
 * otherwise the plain counters do it. Those filters are compiled into two copies, one built with
 * KW_TARGET_POPCNT and one portable, and the counting chosen at construction picks which copy
 * runs. The recent draws' winning numbers are prepared once, in the constructor.
 */
#include "generator/tip_filters.h"

#include <algorithm>
#include <bit>

namespace {

// The primes below 49, one bit each.
constexpr uint64_t kPrimes = (uint64_t{1} << 2) | (uint64_t{1} << 3) | (uint64_t{1} << 5) |
                             (uint64_t{1} << 7) | (uint64_t{1} << 11) | (uint64_t{1} << 13) |
                             (uint64_t{1} << 17) | (uint64_t{1} << 19) | (uint64_t{1} << 23) |
                             (uint64_t{1} << 29) | (uint64_t{1} << 31) | (uint64_t{1} << 37) |
                             (uint64_t{1} << 41) | (uint64_t{1} << 43) | (uint64_t{1} << 47);

// The odd numbers of a candidate are counted as this minus its even ones.
constexpr int kTipSize = 6;

// The even numbers, one bit each.
constexpr uint64_t kEven = 0x5555'5555'5555'5555u & ~uint64_t{1};

// Numbers outside 0 to 63 count as not prime instead of being shifted past the mask's width.
bool IsPrime(int32_t n) { return n >= 0 && n < 64 && ((kPrimes >> n) & 1) != 0; }

// Only the six winning numbers are compared; the additional and super numbers are left out.
SixNumbers WinningNumbersOf(const DrawValues& draw) {
  SixNumbers numbers;
  std::copy(draw.begin(), draw.begin() + 6, numbers.begin());
  return numbers;
}

}  // namespace

// Counts place by place; EvenIn uses this for a candidate without a regular mask.
int CountEven(const SixNumbers& tip) {
  return static_cast<int>(
      std::count_if(tip.begin(), tip.end(), [](int32_t n) { return n % 2 == 0; }));
}

int CountOdd(const SixNumbers& tip) { return static_cast<int>(tip.size()) - CountEven(tip); }

// Only adjacent places are compared, so an unsorted tip can hide a pair: for {5, 9, 6, …} the pair
// 5 and 6 is not found.
bool HasNeighbourPair(const SixNumbers& tip) {
  for (std::size_t p = 0; p + 1 < tip.size(); ++p) {
    if (tip[p] + 1 == tip[p + 1]) return true;
  }
  return false;
}

// Needs three adjacent places in a row: {3, 4, 5, …} returns true at p = 0.
bool HasNeighbourTriple(const SixNumbers& tip) {
  for (std::size_t p = 0; p + 2 < tip.size(); ++p) {
    if (tip[p] + 1 == tip[p + 1] && tip[p + 1] + 1 == tip[p + 2]) return true;
  }
  return false;
}

int primzahlen(const SixNumbers& tip) {
  return static_cast<int>(std::count_if(tip.begin(), tip.end(), IsPrime));
}

// The plain sum: 1 to 6 gives 21 and 44 to 49 gives 279, the default open ends.
int CrossSum(const SixNumbers& tip) {
  int sum = 0;
  for (const int32_t n : tip) sum += n;
  return sum;
}

// With no share limit set, shares_ spans 0 to 36, the widest counts, and shares_limited_ lets
// SharesPass skip the table entirely.
TipFilters::TipFilters(const FilterOptions& options, const RecentDraws& recent,
                       DrawWindows& windows, rtl::BitCounting counting)
    : options_(options),
      shares_limited_(options.max_shared || options.min_shared),
      shares_(options.min_shared.value_or(0), options.max_shared.value_or(36)),
      recent_{PreparedNumbers(WinningNumbersOf(recent.draws[kLastDraw])),
              PreparedNumbers(WinningNumbersOf(recent.draws[kSecondLastDraw])),
              PreparedNumbers(WinningNumbersOf(recent.draws[kThirdLastDraw]))},
      windows_(windows),
      counting_(counting) {}

namespace {

// The counts of a candidate, from its mask where it has one: a candidate of the search
// always has, a kept tip may not.
[[gnu::always_inline]] inline bool PairIn(const PreparedNumbers& candidate) {
  // mask & (mask >> 1) keeps bit n only where n + 1 is also set, so a candidate holding 7 and 8
  // leaves bit 7.
  const uint64_t mask = candidate.mask();
  return candidate.regular() ? (mask & (mask >> 1)) != 0 : HasNeighbourPair(candidate.numbers());
}

// Bit n survives only where n, n + 1 and n + 2 are all in the candidate.
[[gnu::always_inline]] inline bool TripleIn(const PreparedNumbers& candidate) {
  const uint64_t mask = candidate.mask();
  return candidate.regular() ? (mask & (mask >> 1) & (mask >> 2)) != 0
                             : HasNeighbourTriple(candidate.numbers());
}

// kEven has every even bit except bit 0, so the popcount of the intersection is the even count:
// {2, 4, 7, …} gives 2 from those three.
[[gnu::always_inline]] inline int EvenIn(const PreparedNumbers& candidate) {
  return candidate.regular() ? std::popcount(candidate.mask() & kEven)
                             : CountEven(candidate.numbers());
}

[[gnu::always_inline]] inline int PrimesIn(const PreparedNumbers& candidate) {
  return candidate.regular() ? std::popcount(candidate.mask() & kPrimes)
                             : primzahlen(candidate.numbers());
}

// The test, inlined into one copy for each way of counting bits.
[[gnu::always_inline]] inline bool Passes(const FilterOptions& options,
                                          const std::array<PreparedNumbers, 3>& recent,
                                          DrawWindows& windows, uint64_t candidate_mask) {
  // The mask is turned back into numbers here, and the counts below use either form.
  const PreparedNumbers candidate = NumbersOfMask(candidate_mask);
  if (options.neighbour_pair && !PairIn(candidate)) return false;
  if (options.no_neighbour_triple && TripleIn(candidate)) return false;
  const int sum = CrossSum(candidate.numbers());
  // Both ends are inclusive, so with 21 and 279 every candidate passes.
  if (sum < options.lowest_cross_sum || sum > options.highest_cross_sum) return false;
  // With min_odd 4, a candidate holding three even numbers has 6 − 3 = 3 odd and is rejected.
  if (options.min_odd && kTipSize - EvenIn(candidate) < *options.min_odd) return false;
  if (options.min_primes && PrimesIn(candidate) < *options.min_primes) return false;
  // Each checked draw limit rejects a candidate that shares more of that draw's winning numbers; a
  // limit of 0 rejects any overlap.
  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    const auto& most = options.max_from_draw[draw];
    if (most && CountHits(recent[draw], candidate) > *most) return false;
  }
  if (options.min_even && EvenIn(candidate) < *options.min_even) return false;
  // The draw windows come last: they are the dearest to ask.
  for (const auto& limit : options.windows) {
    // A window rejects once Reached reports the hits limit within its span of weeks.
    if (limit && windows.Reached(candidate, limit->hits, limit->weeks)) return false;
  }
  return true;
}

// The same body as PassesPortably, differing only in the KW_TARGET_POPCNT attribute.
KW_TARGET_POPCNT bool PassesCountingByProcessor(const FilterOptions& options,
                                                const std::array<PreparedNumbers, 3>& recent,
                                                DrawWindows& windows, uint64_t candidate) {
  return Passes(options, recent, windows, candidate);
}

bool PassesPortably(const FilterOptions& options, const std::array<PreparedNumbers, 3>& recent,
                    DrawWindows& windows, uint64_t candidate) {
  return Passes(options, recent, windows, candidate);
}

}  // namespace

// Any counting other than kProcessor runs the portable copy.
bool TipFilters::PassesTheOthers(uint64_t candidate) {
  return counting_ == rtl::BitCounting::kProcessor
             ? PassesCountingByProcessor(options_, recent_, windows_, candidate)
             : PassesPortably(options_, recent_, windows_, candidate);
}
