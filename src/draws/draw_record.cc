/*
 * Converts one 32-byte record of the draw file into a DrawRecord and back. The date's eight bytes
 * are put together little-endian into a 64-bit pattern and reinterpreted as a double. The byte
 * arrays are copied one byte per element at fixed offsets. Encoding starts from a zeroed array, so
 * the padding after Super6 comes out zero.
 */
#include "draws/draw_record.h"

#include <algorithm>
#include <bit>

namespace {

// Offsets follow the layout in draw_record.h; Super6 at 23 follows the 7 bytes of Spiel77 at 16.
constexpr std::size_t kZahlenOffset = 8;
constexpr std::size_t kSpiel77Offset = 16;
constexpr std::size_t kSuper6Offset = 23;

// kSize comes from the field's array type, so each call copies exactly that field's width; offset
// plus kSize must stay within the 32 bytes.
template <std::size_t kSize>
void DecodeBytes(std::span<const std::byte, kDrawRecordSize> bytes, std::size_t offset,
                 std::array<uint8_t, kSize>& field) {
  std::transform(bytes.begin() + offset, bytes.begin() + offset + kSize, field.begin(),
                 [](std::byte b) { return std::to_integer<uint8_t>(b); });
}

template <std::size_t kSize>
void EncodeBytes(const std::array<uint8_t, kSize>& field, std::size_t offset,
                 std::array<std::byte, kDrawRecordSize>& bytes) {
  std::transform(field.begin(), field.end(), bytes.begin() + offset,
                 [](uint8_t value) { return std::byte{value}; });
}

}  // namespace

DrawRecord DecodeDrawRecord(std::span<const std::byte, kDrawRecordSize> bytes) {
  uint64_t datum_bits = 0;
  // Byte i fills bits 8i to 8i+7, so byte 0 is the least significant whatever the host's byte
  // order.
  for (std::size_t i = 0; i < 8; ++i) {
    datum_bits |= std::to_integer<uint64_t>(bytes[i]) << (8 * i);
  }
  DrawRecord record;
  record.Datum = std::bit_cast<double>(datum_bits);
  DecodeBytes(bytes, kZahlenOffset, record.Zahlen);
  DecodeBytes(bytes, kSpiel77Offset, record.Spiel77);
  DecodeBytes(bytes, kSuper6Offset, record.Super6);
  return record;
}

std::array<std::byte, kDrawRecordSize> EncodeDrawRecord(const DrawRecord& record) {
  std::array<std::byte, kDrawRecordSize> bytes{};
  // bit_cast keeps the double's exact bit pattern, so the written bytes are those of the value as
  // stored.
  const auto datum_bits = std::bit_cast<uint64_t>(record.Datum);
  for (std::size_t i = 0; i < 8; ++i) {
    // The cast to std::byte keeps the low eight bits of each shifted pattern.
    bytes[i] = static_cast<std::byte>(datum_bits >> (8 * i));
  }
  EncodeBytes(record.Zahlen, kZahlenOffset, bytes);
  EncodeBytes(record.Spiel77, kSpiel77Offset, bytes);
  EncodeBytes(record.Super6, kSuper6Offset, bytes);
  return bytes;
}
