#include "chartkit/byte_sums.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace chartkit {
namespace {

// zlib's Adler-32 from the sums: 1 + the sum, and the weighted sum plus 1 for every byte.
uint32_t AdlerOf(const ByteSums& sums, size_t count) {
  constexpr int64_t kModulus = 65521;
  return static_cast<uint32_t>((sums.weighted_sum + static_cast<int64_t>(count)) % kModulus << 16 |
                               (1 + sums.sum) % kModulus);
}

TEST(ByteSums, GiveZlibsAdler32ForEveryLengthAroundABlock) {
  std::vector<uint8_t> bytes(5000);
  uint32_t state = 12345;
  for (uint8_t& byte : bytes) {
    state = state * 1103515245 + 12345;
    byte = static_cast<uint8_t>(state >> 16);
  }
  for (size_t count : {0, 1, 15, 16, 17, 31, 33, 957, 5000}) {
    SCOPED_TRACE(count);
    const uint32_t expected = static_cast<uint32_t>(
        adler32(adler32(0, nullptr, 0), bytes.data(), static_cast<uInt>(count)));
    EXPECT_EQ(AdlerOf(SumBytes(bytes.data(), count), count), expected);
  }
  // All bytes at their largest, where the sums grow fastest.
  const std::vector<uint8_t> full(4096, 0xFF);
  EXPECT_EQ(AdlerOf(SumBytes(full.data(), full.size()), full.size()),
            static_cast<uint32_t>(
                adler32(adler32(0, nullptr, 0), full.data(), static_cast<uInt>(full.size()))));
}

}  // namespace
}  // namespace chartkit
