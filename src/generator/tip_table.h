// The tips of one generation run, numbered from 1: the kept tips first, then each tip as it
// is found. The candidate tests compare with every tip in it.
#ifndef KUGELWERK_GENERATOR_TIP_TABLE_H_
#define KUGELWERK_GENERATOR_TIP_TABLE_H_

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "evaluation/hit_count.h"
#include "page/tip_grid.h"

// The six numbers of a NumberMask that has six bits, ascending.
PreparedNumbers NumbersOfMask(uint64_t mask);

class TipTable {
 public:
  TipTable() { rows_.reserve(kMaxTips); }

  // Row size() + 1. Kept tips come from the grid and may hold any whole numbers.
  void Append(const SixNumbers& tip);
  int size() const { return static_cast<int>(rows_.size()); }
  std::span<const PreparedNumbers> rows() const { return rows_; }

  // Whether a row shares fewer than `fewest` or more than `most` numbers with `candidate`,
  // the NumberMask of six distinct numbers. A long run asks it for nearly every candidate,
  // and which row answers is chance: the rows of the index are counted all at once, without
  // a branch that would guess wrong once a candidate.
  [[gnu::always_inline]] bool AnyRowSharesOutside(uint64_t candidate, int32_t fewest,
                                                  int32_t most) const {
    // The rows holding each of the candidate's numbers, added up as three bit planes of a
    // count for each row: 6 at most.
    std::array<uint64_t, kTipNumbers> holding;
    uint64_t rest = candidate;
#pragma GCC unroll 6
    for (uint64_t& rows : holding) {
      // Never 0 here, so the builtin needs no test for it.
      rows = rows_holding_[__builtin_ctzll(rest)];
      rest &= rest - 1;
    }
    const auto [low_ones, low_twos] = AddThree(holding[0], holding[1], holding[2]);
    const auto [high_ones, high_twos] = AddThree(holding[3], holding[4], holding[5]);
    const Planes count = {.ones = low_ones ^ high_ones,
                          .twos = AddThree(low_twos, high_twos, low_ones & high_ones)};
    if ((indexed_ & ~(AtLeast(count, fewest) & ~AtLeast(count, most + 1))) != 0) return true;
    for (const PreparedNumbers& row : unindexed_) {
      const int shared = row.regular() ? std::popcount(row.mask() & candidate)
                                       : CountHits(row, NumbersOfMask(candidate));
      if (shared < fewest || shared > most) return true;
    }
    return false;
  }

 private:
  // The rows of the index: a bit each, as many as a word holds.
  static constexpr int kIndexedRows = 64;

  struct Sum {
    uint64_t ones;
    uint64_t twos;
  };
  // Three one-bit numbers for each row added up: a full adder, bit by bit.
  static Sum AddThree(uint64_t a, uint64_t b, uint64_t c) {
    const uint64_t ab = a ^ b;
    return {.ones = ab ^ c, .twos = (a & b) | (c & ab)};
  }
  // A count for each row: ones, twos and fours.
  struct Planes {
    uint64_t ones;
    Sum twos;  // its ones are the twos of the count, its twos the fours
  };
  // The rows whose count is at least `least`, read from the highest plane down: a row is
  // greater once a plane has its bit where `least` has none, while the planes above equal.
  static uint64_t AtLeast(const Planes& count, int32_t least) {
    if (least <= 0) return ~uint64_t{0};
    if (least >= 8) return 0;
    uint64_t greater = 0;
    uint64_t equal = ~uint64_t{0};
    const auto compare = [&](uint64_t plane, int32_t bit) {
      const uint64_t wanted = (least & bit) != 0 ? ~uint64_t{0} : 0;
      greater |= equal & plane & ~wanted;
      equal &= ~(plane ^ wanted);
    };
    compare(count.twos.twos, 4);
    compare(count.twos.ones, 2);
    compare(count.ones, 1);
    return greater | equal;
  }

  std::vector<PreparedNumbers> rows_;
  // By number (bit of a mask), the indexed rows that hold it: the first kIndexedRows rows
  // with a mask, each a bit from the lowest up.
  std::array<uint64_t, 64> rows_holding_{};
  uint64_t indexed_ = 0;
  int indexed_count_ = 0;
  // Kept tips without a mask, and rows with one beyond the index.
  std::vector<PreparedNumbers> unindexed_;
};

#endif  // KUGELWERK_GENERATOR_TIP_TABLE_H_
