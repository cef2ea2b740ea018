// The winning numbers of a draw file as masks, one bit per number, made once per version of
// the file for the generator's draw-window filters: they ask of every candidate whether a draw
// of a window gave it a number of hits, and the answer must not cost a pass over the history.
#ifndef KUGELWERK_DRAWS_DRAW_MASKS_H_
#define KUGELWERK_DRAWS_DRAW_MASKS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "draws/draw_record.h"

// Bit n for each winning number n of `record`; 0 unless they are six distinct numbers from 1
// to 49, the only sets a mask stands for exactly.
uint64_t WinningMask(const DrawRecord& record);

class DrawMasks {
 public:
  // The fewest hits the index below answers; fewer are asked of no filter, and a scan of the
  // masks answers them.
  static constexpr int kFewestIndexedHits = 3;

  explicit DrawMasks(std::span<const DrawRecord> records);

  // WinningMask of each record, in file order.
  std::span<const uint64_t> masks() const { return masks_; }
  // The records whose mask is 0, in file order: they are counted pair by pair.
  std::span<const std::size_t> irregular() const { return irregular_; }
  // The earliest day of a record with a mask; +infinity when there is none. A day that is no
  // number belongs to no window and is left out.
  double earliest_day() const { return earliest_day_; }

  // Whether a record with a mask, dated on or before `last_day`, holds `hits` numbers (from
  // kFewestIndexedHits to 6) of `tip`, a mask of six numbers from 1 to 49. It does exactly
  // when one of the tip's sets of `hits` numbers was drawn by then: a few look-ups of the
  // earliest day each such set was drawn, whatever the length of the history.
  bool AnyHolds(uint64_t tip, int hits, double last_day) const;

 private:
  using SetDay = std::pair<uint64_t, double>;  // a set of numbers and its earliest day

  double EarliestDay(uint64_t set, int hits) const;

  std::vector<uint64_t> masks_;
  std::vector<std::size_t> irregular_;
  double earliest_day_;
  // Sets of three and four numbers are few (18,424 and 211,876): their earliest days stand in
  // a table by the set's rank. Sets of five and six are looked up among those drawn, sorted.
  std::array<std::vector<double>, 2> by_rank_;
  std::array<std::vector<SetDay>, 2> drawn_;
  // One bit by rank for each set of five numbers (1,906,884, 233 KB), set where it was drawn:
  // a candidate asks for six of them, and nearly none was ever drawn, which one look tells
  // instead of a search among the drawn.
  std::vector<uint64_t> five_drawn_;
};

#endif  // KUGELWERK_DRAWS_DRAW_MASKS_H_
