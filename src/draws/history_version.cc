/*
 * Hashes each record's date bits, its Zahlen bytes and its Spiel77 and Super6 digits, each packed
 * into a 64-bit word, and then the record count.
 */
#include "draws/history_version.h"

#include <bit>
#include <cstring>

#include "rtl/content_hash.h"

uint64_t HistoryVersion(std::span<const DrawRecord> records) {
  rtl::ContentHash hash;
  for (const DrawRecord& record : records) {
    hash.Add(std::bit_cast<uint64_t>(record.Datum));
    uint64_t numbers;
    std::memcpy(&numbers, record.Zahlen.data(), sizeof numbers);
    hash.Add(numbers);
    uint64_t digits = 0;
    std::memcpy(&digits, record.Spiel77.data(), record.Spiel77.size());
    hash.Add(digits);
    // The word is cleared again so that Super6's six bytes do not keep Spiel77's seventh byte.
    digits = 0;
    std::memcpy(&digits, record.Super6.data(), record.Super6.size());
    hash.Add(digits);
  }
  hash.Add(static_cast<uint64_t>(records.size()));
  return hash.value();
}
