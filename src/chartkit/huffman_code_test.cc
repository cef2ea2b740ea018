#include "chartkit/huffman_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace chartkit {
namespace {

// The sum of 2^-length over the coded symbols, in units of 2^-max: a full prefix code has
// exactly 2^max.
uint64_t KraftSum(const std::vector<uint8_t>& lengths, int max) {
  uint64_t sum = 0;
  for (uint8_t length : lengths) {
    if (length > 0) sum += uint64_t{1} << (max - length);
  }
  return sum;
}

TEST(HuffmanCode, LengthsFormAFullCodeWithinTheLimit) {
  // Fibonacci frequencies make the deepest tree there is: 39 levels without a limit.
  std::vector<uint32_t> fibonacci = {1, 1};
  while (fibonacci.size() < 40) fibonacci.push_back(fibonacci.end()[-1] + fibonacci.end()[-2]);
  for (int limit : {7, 15}) {
    const std::vector<uint8_t> lengths = HuffmanCodeLengths(fibonacci, limit);
    EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), limit);
    EXPECT_EQ(KraftSum(lengths, limit), uint64_t{1} << limit);
  }
  // Frequent symbols get codes no longer than rare ones.
  const std::vector<uint8_t> lengths = HuffmanCodeLengths(std::vector<uint32_t>{50, 1, 0, 20}, 15);
  EXPECT_EQ(lengths, (std::vector<uint8_t>{1, 2, 0, 2}));
}

TEST(HuffmanCode, NoSymbolHasNoCodeAndALoneSymbolOneBit) {
  EXPECT_EQ(HuffmanCodeLengths(std::vector<uint32_t>{0, 0}, 15), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(HuffmanCodeLengths(std::vector<uint32_t>{0, 9}, 15), (std::vector<uint8_t>{0, 1}));
}

TEST(HuffmanCode, CanonicalCodesAreThoseOfTheDeflateSpecificationReversed) {
  // The example of RFC 1951, 3.2.2: lengths 3 3 3 3 3 2 4 4 give codes 010 011 100 101 110 00
  // 1110 1111.
  const std::vector<uint16_t> codes = CanonicalCodes(std::vector<uint8_t>{3, 3, 3, 3, 3, 2, 4, 4});
  EXPECT_EQ(codes,
            (std::vector<uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111}));
}

}  // namespace
}  // namespace chartkit
