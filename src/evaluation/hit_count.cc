/*
 * Builds the bit masks and the pair count that the two counting paths rest on. A mask stands for
 * the numbers only when six distinct numbers from 1 to 49 set six bits.
 */
#include "evaluation/hit_count.h"

#include <bit>

namespace {

constexpr int32_t kLowest = 1;
constexpr int32_t kHighest = 49;

}  // namespace

uint64_t NumberMask(const SixNumbers& numbers) {
  uint64_t mask = 0;
  for (int32_t n : numbers) {
    // Bit 0 and bits 50 to 63 stay clear.
    if (n >= kLowest && n <= kHighest) mask |= uint64_t{1} << n;
  }
  return mask;
}

bool IsRegular(const SixNumbers& numbers) {
  // A repeated number sets one bit for two places and an out-of-range number sets none, so either
  // one leaves fewer than six bits.
  return std::popcount(NumberMask(numbers)) == static_cast<int>(numbers.size());
}

int CountHits(const SixNumbers& winning, const SixNumbers& tip) {
  int hits = 0;
  for (int32_t w : winning) {
    for (int32_t t : tip) hits += t == w ? 1 : 0;
  }
  return hits;
}

SixNumbers WinningNumbers(const DrawRecord& record) {
  SixNumbers numbers;
  for (int i = 0; i < 6; ++i) numbers[i] = record.Zahlen[i];
  return numbers;
}

PreparedNumbers::PreparedNumbers(const SixNumbers& numbers)
    : numbers_(numbers), mask_(IsRegular(numbers) ? NumberMask(numbers) : 0) {}
