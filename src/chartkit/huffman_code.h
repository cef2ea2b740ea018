// Prefix codes as deflate uses them (RFC 1951, 3.2.2): a code is given by the length of each
// symbol's code alone; the codes themselves follow from the lengths ("canonical"), so a
// decoder needs only the lengths.
#ifndef KUGELWERK_CHARTKIT_HUFFMAN_CODE_H_
#define KUGELWERK_CHARTKIT_HUFFMAN_CODE_H_

#include <cstdint>
#include <span>
#include <vector>

namespace chartkit {

// The code lengths of a shortest prefix code for symbols of these frequencies (Huffman's),
// none longer than `max_length`: where the best code would be deeper, the frequencies are
// evened out until it is not. Symbols of frequency 0 get no code (length 0); a lone symbol
// gets length 1, as a decoder needs at least one bit. At most 65,536 symbols (deflate has
// 286).
std::vector<uint8_t> HuffmanCodeLengths(std::span<const uint32_t> frequencies, int max_length);

// The canonical codes of these lengths, each with its bits reversed: deflate writes a code
// from its first bit on into a stream that fills bytes from their lowest bit.
std::vector<uint16_t> CanonicalCodes(std::span<const uint8_t> lengths);

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_HUFFMAN_CODE_H_
