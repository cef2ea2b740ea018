/*
 * Copies each record's date and prepared winning numbers into two vectors at the same index. An
 * index that FirstWindowHit returns therefore names the record in file order.
 */
#include "evaluation/short_term_window.h"

DrawHitTable::DrawHitTable(std::span<const DrawRecord> records) {
  days_.reserve(records.size());
  draws_.reserve(records.size());
  for (const DrawRecord& record : records) {
    days_.push_back(record.Datum);
    draws_.emplace_back(WinningNumbers(record));
  }
}

std::optional<std::size_t> FirstWindowHit(const DrawHitTable& draws, const PreparedNumbers& tip,
                                          int wanted_hits, ShortTermWindow window) {
  for (std::size_t i = 0; i < draws.size(); ++i) {
    // The date is checked first, so a draw outside the window is never counted.
    if (window.Contains(draws.day(i)) && draws.Hits(i, tip) >= wanted_hits) return i;
  }
  return std::nullopt;
}
