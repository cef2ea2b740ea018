// The number pool of a generation run: a list of numbers from 1 to 49 in which a number
// stands once for every unit of weight it carries. Candidates are drawn uniformly over its
// entries, so a number's chance is its share of the entries.
#ifndef KUGELWERK_GENERATOR_NUMBER_POOL_H_
#define KUGELWERK_GENERATOR_NUMBER_POOL_H_

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "generator/pool_statistics.h"
#include "generator/recent_draws.h"

// The options that weigh the pool, as the check boxes and their edits hold them. A
// percentage is present only while its check box is checked.
struct PoolOptions {
  bool frequent_pairs = false;          // CheckBox1
  bool rare_pairs = false;              // CheckBox11
  bool frequent_runs = false;           // CheckBox6
  bool rare_runs = false;               // Checkbox12
  std::optional<int32_t> often_drawn;   // CheckBox2, percentage of updown12
  std::optional<int32_t> rarely_drawn;  // CheckBox14, percentage of UpDown14
  std::optional<int32_t> outstanding;   // CheckBox10, percentage of Updown13
  bool last_draw_neighbours = false;    // CheckBox19
  bool preferred_only = false;          // CheckBox15
  // By kLastDraw, kSecondLastDraw, kThirdLastDraw: the draw's limit (Updown4, Updown5,
  // updown11) is 0 while its check box is checked, so none of its numbers may be drawn.
  std::array<bool, 3> without_draw{};
  bool avoid_months = false;   // CheckBox32: nothing below 13
  bool lighten_dates = false;  // CheckBox33: one entry less for each of 1 to 31
};

using NumberPool = std::vector<uint8_t>;

// The pool in the order its entries are drawn by index. Statistics are built only for the
// options that need them. nullopt when only preferred numbers may be used and fewer than
// six entries were preferred. The pool grows as far as the options ask, so every weight
// counts.
std::optional<NumberPool> BuildNumberPool(const PoolOptions& options, PoolStatistics& statistics,
                                          const RecentDraws& recent);

#endif  // KUGELWERK_GENERATOR_NUMBER_POOL_H_
