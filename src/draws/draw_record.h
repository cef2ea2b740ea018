#ifndef KUGELWERK_DRAWS_DRAW_RECORD_H_
#define KUGELWERK_DRAWS_DRAW_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// One draw as the draw file holds it, 32 bytes a record, multi-byte values little-endian:
//
//   offset  width  field
//        0      8  Datum        IEEE 754 double: day count (whole days since 30.12.1899)
//        8      8  Zahlen[0..7] one byte each: [0..5] the six winning numbers, [6] the additional
//                               number (0 from 04.05.2013 on), [7] the super number; a value
//                               outside its range means unknown (draws/draw_values.h)
//       16      7  Spiel77[0..6] one decimal digit a byte
//       23      6  Super6[0..5]  one decimal digit a byte
//       29      3  padding      zero when written, never read
//
// No field is checked: a reader gets whatever bytes the file holds.
inline constexpr std::size_t kDrawRecordSize = 32;

struct DrawRecord {
  double Datum = 0;  // day count
  std::array<uint8_t, 8>
      Zahlen{};  // [0..5] winning numbers, [6] additional number, [7] super number
  std::array<uint8_t, 7> Spiel77{};
  std::array<uint8_t, 6> Super6{};

  bool operator==(const DrawRecord&) const = default;
};

DrawRecord DecodeDrawRecord(std::span<const std::byte, kDrawRecordSize> bytes);
std::array<std::byte, kDrawRecordSize> EncodeDrawRecord(const DrawRecord& record);

#endif  // KUGELWERK_DRAWS_DRAW_RECORD_H_
