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

// The fewest and the most numbers a candidate may share with each row of a table, made
// ready for counting many candidates against them.
class ShareLimits {
 public:
  ShareLimits(int32_t fewest, int32_t most)
      : fewest_(fewest),
        most_(most),
        at_least_fewest_(PlanesOf(int64_t{fewest})),
        above_most_(PlanesOf(int64_t{most} + 1)) {}
  int32_t fewest() const { return fewest_; }
  int32_t most() const { return most_; }

 private:
  friend class TipTable;
  // By bit plane of a count, fours first: all ones where `least` has the bit. A count is 0
  // to 6, so `least` is held at 0 to 7, which the same counts reach.
  static std::array<uint64_t, 3> PlanesOf(int64_t least) {
    const int64_t held = least < 0 ? 0 : least > 7 ? 7 : least;
    const auto all_if = [held](int bit) { return (held & bit) != 0 ? ~uint64_t{0} : 0; };
    return {all_if(4), all_if(2), all_if(1)};
  }

  int32_t fewest_;
  int32_t most_;
  std::array<uint64_t, 3> at_least_fewest_;
  std::array<uint64_t, 3> above_most_;
};

class TipTable {
 public:
  TipTable() { rows_.reserve(kMaxTips); }

  // Row size() + 1. Kept tips come from the grid and may hold any whole numbers.
  void Append(const SixNumbers& tip);
  int size() const { return static_cast<int>(rows_.size()); }
  std::span<const PreparedNumbers> rows() const { return rows_; }

  // Whether a row shares fewer or more numbers with `candidate`, the NumberMask of six
  // distinct numbers, than `limits` allow. A long run asks it for nearly every candidate,
  // and which row answers is chance: the rows of the index are counted all at once, not one
  // after the other with a branch that would guess wrong for nearly every candidate.
  [[gnu::always_inline]] bool AnyRowSharesOutside(uint64_t candidate,
                                                  const ShareLimits& limits) const {
    // The rows holding each of the candidate's numbers.
    std::array<uint64_t, kTipNumbers> holding;
    uint64_t rest = candidate;
#pragma GCC unroll 6
    for (uint64_t& rows : holding) {
      // Never 0 here, so the builtin needs no test for it.
      rows = rows_holding_[__builtin_ctzll(rest)];
      rest &= rest - 1;
    }
    // Where at least one shared number is asked for, a row sharing none is by far the most
    // common reason to reject: a few ORs find it, and the counts are left for the rest.
    const uint64_t sharing_any =
        ((holding[0] | holding[1]) | (holding[2] | holding[3])) | (holding[4] | holding[5]);
    if (limits.fewest() > 0 && (indexed_ & ~sharing_any) != 0) return true;
    // Added up, as three bit planes of a count for each row: 6 at most.
    const auto [low_ones, low_twos] = AddThree(holding[0], holding[1], holding[2]);
    const auto [high_ones, high_twos] = AddThree(holding[3], holding[4], holding[5]);
    const Planes count = {.ones = low_ones ^ high_ones,
                          .twos = AddThree(low_twos, high_twos, low_ones & high_ones)};
    const uint64_t within =
        AtLeast(count, limits.at_least_fewest_) & ~AtLeast(count, limits.above_most_);
    if ((indexed_ & ~within) != 0) return true;
    for (const PreparedNumbers& row : unindexed_) {
      const int shared = row.regular() ? std::popcount(row.mask() & candidate)
                                       : CountHits(row, NumbersOfMask(candidate));
      if (shared < limits.fewest() || shared > limits.most()) return true;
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
  // The rows whose count is at least the one whose planes are `least` (ShareLimits), read
  // from the highest plane down: a row is greater once a plane has its bit where `least` has
  // none, while the planes above equal.
  static uint64_t AtLeast(const Planes& count, const std::array<uint64_t, 3>& least) {
    uint64_t greater = 0;
    uint64_t equal = ~uint64_t{0};
    const auto compare = [&](uint64_t plane, uint64_t wanted) {
      greater |= equal & plane & ~wanted;
      equal &= ~(plane ^ wanted);
    };
    compare(count.twos.twos, least[0]);
    compare(count.twos.ones, least[1]);
    compare(count.ones, least[2]);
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
