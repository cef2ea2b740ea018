/*
 * Fills the table: every row goes into rows_, and the first 64 rows with a mask also into the
 * per-number bit index that AnyRowSharesOutside counts; all others into unindexed_.
 */
#include "generator/tip_table.h"

PreparedNumbers NumbersOfMask(uint64_t mask) {
  SixNumbers numbers;
  for (uint64_t rest = mask; int32_t & n : numbers) {
    n = std::countr_zero(rest);
    rest &= rest - 1;
  }
  return PreparedNumbers(numbers, mask);
}

void TipTable::Append(const SixNumbers& tip) {
  const PreparedNumbers& row = rows_.emplace_back(tip);
  if (!row.regular() || indexed_count_ == kIndexedRows) {
    unindexed_.push_back(row);
    return;
  }
  const uint64_t bit = uint64_t{1} << indexed_count_++;
  for (uint64_t rest = row.mask(); rest != 0; rest &= rest - 1) {
    rows_holding_[std::countr_zero(rest)] |= bit;
  }
  indexed_ |= bit;
}
