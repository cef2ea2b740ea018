#include "chartkit/zlib_stream_writer.h"

#include <algorithm>
#include <bit>
#include <span>
#include <stdexcept>

#include "chartkit/huffman_code.h"

namespace chartkit {
namespace {

constexpr int kMaxCodeLength = 15;
constexpr int kMaxCodeLengthCodeLength = 7;
constexpr uint32_t kEndOfBlock = 256;
constexpr int kCodeLengthSymbols = 19;
constexpr std::array<uint8_t, kCodeLengthSymbols> kCodeLengthOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr uint32_t kRepeatPrevious = 16;  // 3-6 times, 2 extra bits
constexpr uint32_t kRepeatZero = 17;      // 3-10 times, 3 extra bits
constexpr uint32_t kRepeatZeroLong = 18;  // 11-138 times, 7 extra bits

// A symbol with the plain number that follows its code.
struct Symbol {
  uint32_t symbol;
  uint32_t extra;
  uint32_t extra_length;
};

// The symbol of every match length (3 to 258): 257-264 stand for 3-10; from 265 on, each
// group of four has one more extra bit; 285 is 258.
constexpr std::array<Symbol, ZlibStreamWriter::kMaxMatch + 1> kLengthSymbols = [] {
  std::array<Symbol, ZlibStreamWriter::kMaxMatch + 1> symbols{};
  for (uint32_t length = ZlibStreamWriter::kMinMatch; length <= ZlibStreamWriter::kMaxMatch;
       ++length) {
    const uint32_t offset = length - 3;
    if (length == ZlibStreamWriter::kMaxMatch) {
      symbols[length] = {285, 0, 0};
    } else if (offset < 8) {
      symbols[length] = {257 + offset, 0, 0};
    } else {
      const uint32_t top = std::bit_width(offset) - 1;
      const uint32_t extra_length = top - 2;
      symbols[length] = {257 + 4 * (top - 1) + ((offset >> extra_length) & 3),
                         offset & ((1u << extra_length) - 1), extra_length};
    }
  }
  return symbols;
}();

// Distance symbols 0-3 stand for 1-4; from 4 on, each pair has one more extra bit. Inline:
// as a call, its result went back through memory, and each of the many matches waited for it.
inline Symbol DistanceSymbol(uint32_t distance) {
  const uint32_t offset = distance - 1;
  if (offset < 4) return {offset, 0, 0};
  const uint32_t top = std::bit_width(offset) - 1;
  const uint32_t extra_length = top - 1;
  return {2 * top + ((offset >> extra_length) & 1), offset & ((1u << extra_length) - 1),
          extra_length};
}

// A Huffman code: the length and the reversed code of every symbol.
struct Code {
  Code(std::span<const uint32_t> counts, int max_length)
      : lengths(HuffmanCodeLengths(counts, max_length)), codes(CanonicalCodes(lengths)) {}

  std::vector<uint8_t> lengths;
  std::vector<uint16_t> codes;
};

// The code lengths of both codes as symbols of the code-length code, zeros and repeats
// folded into runs.
std::vector<Symbol> RunLengths(const std::vector<uint8_t>& lengths) {
  std::vector<Symbol> out;
  for (size_t at = 0; at < lengths.size();) {
    const uint8_t length = lengths[at];
    size_t run = 1;
    while (at + run < lengths.size() && lengths[at + run] == length) ++run;
    at += run;
    if (length != 0) {
      out.push_back({length, 0, 0});
      --run;
      for (; run >= 3; run -= std::min<size_t>(run, 6)) {
        out.push_back({kRepeatPrevious, static_cast<uint32_t>(std::min<size_t>(run, 6) - 3), 2});
      }
    } else {
      for (; run >= 11; run -= std::min<size_t>(run, 138)) {
        out.push_back({kRepeatZeroLong, static_cast<uint32_t>(std::min<size_t>(run, 138) - 11), 7});
      }
      if (run >= 3) {
        out.push_back({kRepeatZero, static_cast<uint32_t>(run - 3), 3});
        run = 0;
      }
    }
    for (; run > 0; --run) out.push_back({length, 0, 0});
  }
  return out;
}

// How many of `lengths` there are up to the last that is not 0, but at least `minimum`.
size_t UsedLength(const std::vector<uint8_t>& lengths, size_t minimum) {
  size_t used = lengths.size();
  while (used > minimum && lengths[used - 1] == 0) --used;
  return used;
}

}  // namespace

template <typename Piece>
void ZlibStreamWriter::Pieces(size_t length, Piece piece) {
  // Pieces of kMaxMatch, but never a rest below kMinMatch.
  while (length > kMaxMatch) {
    const size_t next = length - kMaxMatch >= kMinMatch ? kMaxMatch : length - kMinMatch;
    piece(next);
    length -= next;
  }
  piece(length);
}

void ZlibStreamWriter::CountMatch(size_t length, uint32_t distance) {
  // A picture's matches go a row or a pixel back: the last distance's symbol mostly serves.
  if (distance != counted_distance_.distance) {
    const Symbol symbol = DistanceSymbol(distance);
    counted_distance_ = {distance, symbol.symbol, symbol.extra_length};
  }
  const uint32_t distance_symbol = counted_distance_.code;
  const uint32_t distance_extra = counted_distance_.length;
  Pieces(length, [&](size_t piece) {
    const Symbol& length_symbol = kLengthSymbols[piece];
    ++literal_counts_[length_symbol.symbol];
    ++distance_counts_[distance_symbol];
    extra_bits_ += length_symbol.extra_length + distance_extra;
  });
}

void ZlibStreamWriter::Start(std::string& out) {
  std::array<uint32_t, kLiteralSymbols> literal_counts = literal_counts_;
  literal_counts[kEndOfBlock] = 1;
  // A code of at least two symbols, which every decoder takes, even with no match at all.
  std::array<uint32_t, kDistanceSymbols> distance_counts = distance_counts_;
  int used = static_cast<int>(
      std::count_if(distance_counts.begin(), distance_counts.end(), [](uint32_t n) { return n; }));
  for (int symbol = 0; used < 2; ++symbol) {
    if (distance_counts[symbol] == 0) {
      distance_counts[symbol] = 1;
      ++used;
    }
  }
  const Code literals(literal_counts, kMaxCodeLength);
  const Code distances(distance_counts, kMaxCodeLength);

  const size_t literal_lengths = UsedLength(literals.lengths, kEndOfBlock + 1);
  const size_t distance_lengths = UsedLength(distances.lengths, 1);
  std::vector<uint8_t> lengths(literals.lengths.begin(),
                               literals.lengths.begin() + literal_lengths);
  lengths.insert(lengths.end(), distances.lengths.begin(),
                 distances.lengths.begin() + distance_lengths);
  const std::vector<Symbol> runs = RunLengths(lengths);
  std::array<uint32_t, kCodeLengthSymbols> run_counts{};
  for (const Symbol& run : runs) ++run_counts[run.symbol];
  const Code code_lengths(run_counts, kMaxCodeLengthCodeLength);
  std::vector<uint8_t> ordered;
  for (uint8_t symbol : kCodeLengthOrder) ordered.push_back(code_lengths.lengths[symbol]);
  const size_t code_length_lengths = UsedLength(ordered, 4);

  for (int byte = 0; byte < 256; ++byte) {
    literal_codes_[byte] = literals.codes[byte];
    literal_lengths_[byte] = literals.lengths[byte];
  }
  for (size_t length = kMinMatch; length <= kMaxMatch; ++length) {
    const Symbol& symbol = kLengthSymbols[length];
    const uint8_t code_length = literals.lengths[symbol.symbol];
    if (code_length == 0) continue;
    length_codes_[length] = literals.codes[symbol.symbol] | symbol.extra << code_length;
    length_lengths_[length] = static_cast<uint8_t>(code_length + symbol.extra_length);
  }
  distance_codes_ = distances.codes;
  distance_lengths_ = distances.lengths;
  end_code_ = literals.codes[kEndOfBlock];
  end_length_ = literals.lengths[kEndOfBlock];

  // Room for exactly the block: its header, and every symbol counted with its code.
  uint64_t bits = 3 + 5 + 5 + 4 + 3 * code_length_lengths + extra_bits_;
  for (const Symbol& run : runs) bits += code_lengths.lengths[run.symbol] + run.extra_length;
  for (int symbol = 0; symbol < kLiteralSymbols; ++symbol) {
    bits += static_cast<uint64_t>(literal_counts[symbol]) * literals.lengths[symbol];
  }
  for (int symbol = 0; symbol < kDistanceSymbols; ++symbol) {
    bits += static_cast<uint64_t>(distance_counts_[symbol]) * distances.lengths[symbol];
  }
  out.append("\x78\x01", 2);
  out_ = &out;
  const size_t at = out.size();
  const size_t end = at + (bits + 7) / 8;
  out.resize(end + sizeof cursor_.pending);
  cursor_ = {.data = out.data(), .at = at, .end = end};

  Put(0b101, 3);  // BFINAL 1, then BTYPE 10 from its lowest bit
  Put(static_cast<uint32_t>(literal_lengths - 257), 5);
  Put(static_cast<uint32_t>(distance_lengths - 1), 5);
  Put(static_cast<uint32_t>(code_length_lengths - 4), 4);
  for (size_t i = 0; i < code_length_lengths; ++i) Put(ordered[i], 3);
  for (const Symbol& run : runs) {
    const uint8_t code_length = code_lengths.lengths[run.symbol];
    Put(code_lengths.codes[run.symbol] | run.extra << code_length, code_length + run.extra_length);
  }
}

void ZlibStreamWriter::Match(size_t length, uint32_t distance) {
  if (distance != written_distance_.distance) {
    const Symbol symbol = DistanceSymbol(distance);
    const uint8_t code_length = distance_lengths_[symbol.symbol];
    if (code_length == 0) Miscounted();
    written_distance_ = {distance, distance_codes_[symbol.symbol] | symbol.extra << code_length,
                         code_length + symbol.extra_length};
  }
  const uint32_t distance_code = written_distance_.code;
  const uint32_t distance_length = written_distance_.length;
  static_assert(15 + 5 + 15 + 13 <= kMaxPut);
  Cursor cursor = cursor_;
  Pieces(length, [&](size_t piece) {
    const uint32_t length_length = length_lengths_[piece];
    if (length_length == 0) Miscounted();
    Put(cursor, length_codes_[piece] | static_cast<uint64_t>(distance_code) << length_length,
        length_length + distance_length);
  });
  cursor_ = cursor;
}

void ZlibStreamWriter::Finish(uint32_t adler) {
  Put(end_code_, end_length_);
  Put(0, 7);  // the last byte's rest
  if (cursor_.at != cursor_.end) Miscounted();
  out_->resize(cursor_.end);
  for (int shift = 24; shift >= 0; shift -= 8) out_->push_back(static_cast<char>(adler >> shift));
}

void ZlibStreamWriter::Miscounted() {
  throw std::logic_error("a zlib stream holds other literals and matches than were counted");
}

}  // namespace chartkit
