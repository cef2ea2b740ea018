// Hit counting: how many numbers a tip shares with a draw, counted the way the ticket check
// counts them, pair by pair: every place of the tip against every winning number, so a number
// that stands twice in the tip (or in a damaged draw record) counts twice.
//
// Counting many tips against many draws (the generator's candidate tests) works on 64-bit
// masks, one bit per number. A mask only answers for six distinct numbers from 1 to 49;
// anything else (a repeated number, 0, 50 and up, a negative tip number) takes the exact pair
// count, so the two paths never disagree.
#ifndef KUGELWERK_EVALUATION_HIT_COUNT_H_
#define KUGELWERK_EVALUATION_HIT_COUNT_H_

#include <array>
#include <bit>
#include <cstdint>

#include "draws/draw_record.h"

using SixNumbers = std::array<int32_t, 6>;

// Bit n for each number n from 1 to 49; other numbers are left out.
uint64_t NumberMask(const SixNumbers& numbers);

// Six distinct numbers from 1 to 49: the only sets a mask stands for exactly.
bool IsRegular(const SixNumbers& numbers);

// The exact pair count.
int CountHits(const SixNumbers& winning, const SixNumbers& tip);

// The six winning numbers of a record.
SixNumbers WinningNumbers(const DrawRecord& record);

// Six numbers made ready for counting against many others.
class PreparedNumbers {
 public:
  explicit PreparedNumbers(const SixNumbers& numbers);
  // Six distinct numbers from 1 to 49 with their NumberMask, for a caller that made the
  // numbers from the mask and need not count them again.
  PreparedNumbers(const SixNumbers& numbers, uint64_t mask) : numbers_(numbers), mask_(mask) {}
  const SixNumbers& numbers() const { return numbers_; }
  bool regular() const { return mask_ != 0; }
  uint64_t mask() const { return mask_; }  // 0 unless regular()

 private:
  SixNumbers numbers_;
  uint64_t mask_;
};

// The same answer as CountHits, by mask when both sides are regular. Inline, so that a
// caller built for a processor with a bit-count instruction counts with it.
inline int CountHits(const PreparedNumbers& winning, const PreparedNumbers& tip) {
  if (winning.regular() && tip.regular()) return std::popcount(winning.mask() & tip.mask());
  return CountHits(winning.numbers(), tip.numbers());
}

#endif  // KUGELWERK_EVALUATION_HIT_COUNT_H_
