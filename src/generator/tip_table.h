// The tips of one generation run, numbered from 1: the kept tips first, then each tip as it
// is found. The candidate tests compare with every tip in it.
#ifndef KUGELWERK_GENERATOR_TIP_TABLE_H_
#define KUGELWERK_GENERATOR_TIP_TABLE_H_

#include <span>
#include <vector>

#include "evaluation/hit_count.h"
#include "page/tip_grid.h"

class TipTable {
 public:
  TipTable() { rows_.reserve(kMaxTips); }

  // Row size() + 1. Kept tips come from the grid and may hold any whole numbers.
  void Append(const SixNumbers& tip) { rows_.emplace_back(tip); }
  int size() const { return static_cast<int>(rows_.size()); }
  std::span<const PreparedNumbers> rows() const { return rows_; }

 private:
  std::vector<PreparedNumbers> rows_;
};

#endif  // KUGELWERK_GENERATOR_TIP_TABLE_H_
