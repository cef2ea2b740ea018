/*
 * Tests the record codec against one fixed record in both directions. They check that decoding
 * ignores the three padding bytes. They check that out-of-range values survive a round trip
 * unchanged, since no field is checked.
 */
#include "draws/draw_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace {

// The draw of Saturday 22.09.2012 as the file holds it.
constexpr std::array<uint8_t, kDrawRecordSize> kExampleBytes = {
    0x00, 0x00, 0x00, 0x00, 0xc0, 0x1a, 0xe4, 0x40,  // Datum 41174.0
    0x04, 0x0b, 0x13, 0x1b, 0x21, 0x2d, 0x08, 0x07,  // 4 11 19 27 33 45, Z 8, S 7
    0x03, 0x08, 0x00, 0x05, 0x02, 0x09, 0x01,        // Spiel 77
    0x06, 0x04, 0x00, 0x02, 0x07, 0x05,              // Super 6
    0x00, 0x00, 0x00,                                // padding
};

const DrawRecord kExampleRecord{.Datum = 41174.0,
                                .Zahlen = {4, 11, 19, 27, 33, 45, 8, 7},
                                .Spiel77 = {3, 8, 0, 5, 2, 9, 1},
                                .Super6 = {6, 4, 0, 2, 7, 5}};

// Turns the uint8_t table into the std::byte array the codec takes and returns.
std::array<std::byte, kDrawRecordSize> AsBytes(const std::array<uint8_t, kDrawRecordSize>& in) {
  std::array<std::byte, kDrawRecordSize> out;
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = std::byte{in[i]};
  return out;
}

TEST(DrawRecord, DecodesTheExampleRecordFieldByField) {
  EXPECT_EQ(DecodeDrawRecord(AsBytes(kExampleBytes)), kExampleRecord);
}

// The expected bytes end in three zeros, so this passes only if encoding writes the padding as
// zero.
TEST(DrawRecord, EncodesTheExampleRecordWithZeroPadding) {
  EXPECT_EQ(EncodeDrawRecord(kExampleRecord), AsBytes(kExampleBytes));
}

TEST(DrawRecord, PaddingIsNeverRead) {
  std::array<uint8_t, kDrawRecordSize> bytes = kExampleBytes;
  // Bytes 29 to 31 are the padding; filling them with 0xff must not change the decoded record.
  bytes[29] = bytes[30] = bytes[31] = 0xff;
  EXPECT_EQ(DecodeDrawRecord(AsBytes(bytes)), kExampleRecord);
}

TEST(DrawRecord, OddValuesPassUnchanged) {
  // A negative fractional date, numbers 0, 50, 255 and 200, and digits above 9: none is in range,
  // and all must pass through.
  const DrawRecord odd{.Datum = -36522.75,
                       .Zahlen = {0, 50, 255, 1, 2, 3, 0, 200},
                       .Spiel77 = {10, 0, 0, 0, 0, 0, 255},
                       .Super6 = {0, 0, 0, 0, 0, 99}};
  // The comparison uses operator== on the doubles, which holds here because the date is a number.
  EXPECT_EQ(DecodeDrawRecord(EncodeDrawRecord(odd)), odd);
}

}  // namespace
