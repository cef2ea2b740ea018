// A zlib stream written from literals and matches that the caller has found itself: a
// picture knows that a row equals the one above far more cheaply than a general compressor
// can find it out.
//
// The format (RFC 1950 around RFC 1951), as written here:
//
//   zlib header  2 bytes  0x78 0x01: deflate with a 32 KB window, no preset dictionary,
//                         "fastest" as the level hint; 0x7801 is a multiple of 31, as the
//                         header's check requires.
//   one block    bits     BFINAL = 1, BTYPE = 10 (Huffman codes of its own), the codes, the
//                         literals and matches, the end-of-block symbol (256), then 0 bits
//                         up to the next byte.
//   Adler-32     4 bytes  of the uncompressed data, most significant byte first.
//
// Bits fill each byte from its lowest bit up. A Huffman code goes in from its first bit; the
// extra bits of a length or distance, and the numbers of the block header, as plain numbers
// from their lowest bit.
//
// Symbols: 0-255 are literal bytes, 256 ends the block, 257-285 are match lengths 3 to 258
// (0 to 5 extra bits); distance symbols 0-29 are distances 1 to 32768 (0 to 13 extra bits).
// The block begins with its two codes as code lengths (huffman_code.h):
//
//   HLIT  5 bits  number of literal/length code lengths - 257
//   HDIST 5 bits  number of distance code lengths - 1
//   HCLEN 4 bits  number of code-length code lengths - 4
//   (HCLEN + 4) x 3 bits: the lengths of the code-length code, for its symbols in the order
//                 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1 15
//   the HLIT + 257 literal/length and HDIST + 1 distance code lengths as one sequence in
//   the code-length code: 0-15 a length, 16 the one before 3-6 times more (2 extra bits),
//   17 zero 3-10 times (3 extra bits), 18 zero 11-138 times (7 extra bits).
//
// The codes come from how often each symbol occurs, so the caller first counts what it will
// write, then writes it; the stream is one block, and nothing is held twice.
#ifndef KUGELWERK_CHARTKIT_ZLIB_STREAM_WRITER_H_
#define KUGELWERK_CHARTKIT_ZLIB_STREAM_WRITER_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace chartkit {

class ZlibStreamWriter {
 public:
  static constexpr size_t kMinMatch = 3;
  static constexpr size_t kMaxMatch = 258;
  static constexpr uint32_t kMaxDistance = 32768;

  // First every literal and match that the stream will hold, in any order. A match is
  // `length` bytes (at least kMinMatch) repeating the data from `distance` bytes back (1 to
  // kMaxDistance); the source may overlap what it makes, so distance 1 repeats one byte.
  void CountLiterals(uint8_t byte, uint32_t count) { literal_counts_[byte] += count; }
  void CountMatch(size_t length, uint32_t distance);

  // Then the stream into `out`: its header and codes, ...
  void Start(std::string& out);
  // ... the same literals and matches, in their order, ...
  void Literal(uint8_t byte) {
    if (literal_lengths_[byte] == 0) Miscounted();  // a byte that was not counted has no code
    Put(literal_codes_[byte], literal_lengths_[byte]);
  }
  void Match(size_t length, uint32_t distance);
  // ... and the Adler-32 of all its uncompressed data (as zlib's adler32 gives it). Throws
  // std::logic_error when what was written is not what was counted.
  void Finish(uint32_t adler);

 private:
  static constexpr int kLiteralSymbols = 286;  // literals, end of block and lengths
  static constexpr int kDistanceSymbols = 30;

  // Calls `piece` for each match of at most kMaxMatch that a match of `length` is made of.
  template <typename Piece>
  static void Pieces(size_t length, Piece piece);

  // Where the bits go in *out_, and the bits not stored yet.
  struct Cursor {
    char* data = nullptr;
    size_t at = 0;   // in data
    size_t end = 0;  // of the room made for the block, which has a word more
    uint64_t pending = 0;
    uint32_t pending_length = 0;
  };

  // Up to kMaxPut bits at a time, into the room that Start made from the counts. The
  // pending bits are stored as a whole word each time, and only their whole bytes are kept:
  // no branch on how full the word is, which a processor cannot foresee. On a copy of the
  // cursor in a local variable, which the compiler keeps in registers: it could not keep the
  // members there, as the bytes stored might, for all it knows, be the members themselves.
  static constexpr uint32_t kMaxPut = 56;
  static void Put(Cursor& cursor, uint64_t bits, uint32_t length) {
    cursor.pending |= bits << cursor.pending_length;
    cursor.pending_length += length;
    if (cursor.at > cursor.end) Miscounted();
    StoreWord(cursor.data + cursor.at, cursor.pending);
    const uint32_t bytes = cursor.pending_length / 8;
    cursor.at += bytes;
    cursor.pending >>= 8 * bytes;
    cursor.pending_length %= 8;
  }
  void Put(uint64_t bits, uint32_t length) {
    Cursor cursor = cursor_;
    Put(cursor, bits, length);
    cursor_ = cursor;
  }
  static void StoreWord(char* to, uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to, &word, sizeof word);
    } else {
      for (size_t i = 0; i < sizeof word; ++i) to[i] = static_cast<char>(word >> (8 * i));
    }
  }
  [[noreturn]] static void Miscounted();

  std::array<uint32_t, kLiteralSymbols> literal_counts_{};
  std::array<uint32_t, kDistanceSymbols> distance_counts_{};
  uint64_t extra_bits_ = 0;  // of all lengths and distances

  // The reversed code of every literal, and of every match length with its extra bits.
  std::array<uint32_t, 256> literal_codes_{};
  std::array<uint8_t, 256> literal_lengths_{};
  std::array<uint32_t, kMaxMatch + 1> length_codes_{};
  std::array<uint8_t, kMaxMatch + 1> length_lengths_{};
  std::vector<uint16_t> distance_codes_;
  std::vector<uint8_t> distance_lengths_;
  uint32_t end_code_ = 0;
  uint8_t end_length_ = 0;

  // The last distance counted (its symbol and extra bits) and written (its code with the
  // extra bits, and their length); distance 0 is none.
  struct DistanceCode {
    uint32_t distance = 0;
    uint32_t code = 0;
    uint32_t length = 0;
  };
  DistanceCode counted_distance_;
  DistanceCode written_distance_;

  std::string* out_ = nullptr;
  Cursor cursor_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_ZLIB_STREAM_WRITER_H_
