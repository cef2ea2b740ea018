// The two sums an Adler-32 (RFC 1950) is made of, for a run of bytes: the sum of the bytes,
// and the sum of each byte weighed by how many bytes from it to the end (itself included).
// zlib's adler32 folds them modulo 65521 as it goes, a byte at a time; here they are taken
// whole, sixteen bytes at a time, for a row of a picture that changed.
#ifndef KUGELWERK_CHARTKIT_BYTE_SUMS_H_
#define KUGELWERK_CHARTKIT_BYTE_SUMS_H_

#include <cstddef>
#include <cstdint>

namespace chartkit {

struct ByteSums {
  int64_t sum = 0;
  int64_t weighted_sum = 0;
};

// Exact for up to 2 MiB (the parts of the weighted sum are added in 32 bits).
ByteSums SumBytes(const uint8_t* bytes, size_t count);

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_BYTE_SUMS_H_
