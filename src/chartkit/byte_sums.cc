#include "chartkit/byte_sums.h"

#include <emmintrin.h>

namespace chartkit {

ByteSums SumBytes(const uint8_t* bytes, size_t count) {
  // The weighted sum is count times the sum, less the sum of each byte times its place. A
  // block of 16 from place p adds p times its sum, and its bytes times their places in it.
  const __m128i zero = _mm_setzero_si128();
  const __m128i low_places = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  const __m128i high_places = _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15);
  __m128i in_block_places = _mm_setzero_si128();  // four 32-bit parts
  int64_t sum = 0;
  int64_t placed = 0;  // the sum of each byte times its place
  size_t at = 0;
  for (; at + 16 <= count; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i halves = _mm_sad_epu8(block, zero);  // the sums of the two halves
    const int64_t block_sum = _mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4);
    sum += block_sum;
    placed += static_cast<int64_t>(at) * block_sum;
    in_block_places =
        _mm_add_epi32(in_block_places,
                      _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(block, zero), low_places),
                                    _mm_madd_epi16(_mm_unpackhi_epi8(block, zero), high_places)));
  }
  alignas(16) int32_t parts[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(parts), in_block_places);
  placed += static_cast<int64_t>(parts[0]) + parts[1] + parts[2] + parts[3];
  for (; at < count; ++at) {
    sum += bytes[at];
    placed += static_cast<int64_t>(at) * bytes[at];
  }
  return {sum, static_cast<int64_t>(count) * sum - placed};
}

}  // namespace chartkit
