#include "chartkit/indexed_png.h"

#include <emmintrin.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "chartkit/byte_sums.h"
#include "chartkit/zlib_stream_writer.h"

namespace chartkit {
namespace {

constexpr size_t kMaxColours = 256;
// Beyond so many different pixel colours, a picture is no picture for a palette (a
// photograph, a gradient), even with near colours.
constexpr size_t kMaxShades = 2048;

// The channels rounded to multiples of 4 (255 stays 255): at most 2 off, which is below what
// an eye tells apart, and the anti-aliased shades of a chart then fit a palette.
uint32_t NearColour(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t channel = (rgb >> shift) & 0xFF;
    out |= std::min<uint32_t>(255, (channel + 2) & ~3u) << shift;
  }
  return out;
}

// The different colours (24-bit) of a picture, at most kMax of them, numbered in the order
// they first appear, in a small open-addressing table.
template <size_t kMax>
class ColourNumbers {
 public:
  ColourNumbers() { keys_.fill(kFree); }

  // The number of `rgb`; -1 when it would be one colour more than kMax.
  int NumberOf(uint32_t rgb) {
    uint32_t slot = (rgb * 0x9E3779B1u) >> (32 - kSlotBits);
    while (keys_[slot] != kFree) {
      if (keys_[slot] == rgb) return numbers_[slot];
      slot = (slot + 1) % kSlots;
    }
    if (colours_.size() == kMax) return -1;
    keys_[slot] = rgb;
    numbers_[slot] = static_cast<uint16_t>(colours_.size());
    colours_.push_back(rgb);
    return numbers_[slot];
  }

  // By number.
  const std::vector<uint32_t>& colours() const { return colours_; }

 private:
  // At least twice as many slots as colours, so that a look-up seldom probes further.
  static constexpr int kSlotBits = std::bit_width(2 * kMax - 1);
  static constexpr uint32_t kSlots = 1u << kSlotBits;
  static constexpr uint32_t kFree = 0xFFFFFFFF;  // no 24-bit colour

  std::array<uint32_t, kSlots> keys_;
  std::array<uint16_t, kSlots> numbers_;  // of the slots that have a key
  std::vector<uint32_t> colours_;
};

// The colour number that stands for the filter byte at the start of each row: it is no
// colour, and its byte is always 0 (filter None).
constexpr uint32_t kFilterByte = kMaxShades;

// The colours of the PNG and the palette index of every colour number of the picture (and of
// kFilterByte); the entries of numbers the picture has not are left as they are, unread.
struct Palette {
  std::vector<uint32_t> colours;
  std::array<uint8_t, kFilterByte + 1> index_of;
};

// The exact colours when the picture has at most kMaxColours, otherwise its near colours
// when they are few enough; in the order they first appear.
std::optional<Palette> PaletteFor(const std::vector<uint32_t>& colours) {
  Palette palette;
  palette.index_of[kFilterByte] = 0;
  if (colours.size() <= kMaxColours) {
    palette.colours = colours;
    for (size_t number = 0; number < colours.size(); ++number) {
      palette.index_of[number] = static_cast<uint8_t>(number);
    }
    return palette;
  }
  ColourNumbers<kMaxColours> near;
  for (size_t number = 0; number < colours.size(); ++number) {
    const int index = near.NumberOf(NearColour(colours[number]));
    if (index < 0) return std::nullopt;
    palette.index_of[number] = static_cast<uint8_t>(index);
  }
  palette.colours = near.colours();
  return palette;
}

uint32_t PixelAt(const unsigned char* row, ptrdiff_t x) {
  uint32_t pixel;
  std::memcpy(&pixel, row + 4 * x, sizeof pixel);
  return pixel & 0xFFFFFF;  // Cairo leaves the top byte of an RGB24 pixel unused
}

// How many pixels, from the first on and at most `count`, `a` and `b` have alike; four at a
// time (SSE2, which every x86-64 processor has).
size_t AlikePixels(const unsigned char* a, const unsigned char* b, size_t count) {
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  size_t n = 0;
  for (; n + 4 <= count; n += 4) {
    const __m128i differ =
        _mm_and_si128(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4 * n)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * n))),
                      colours);
    const int alike = _mm_movemask_epi8(_mm_cmpeq_epi32(differ, _mm_setzero_si128()));
    if (alike != 0xFFFF) {
      return n + static_cast<size_t>(std::countr_one(static_cast<unsigned>(alike))) / 4;
    }
  }
  while (n < count && PixelAt(a, n) == PixelAt(b, n)) ++n;
  return n;
}

// Whether `a` and `b` have their first kMinMatch pixels alike; both must have so many.
bool StartsAlike(const unsigned char* a, const unsigned char* b) {
  static_assert(ZlibStreamWriter::kMinMatch == 3);
  return PixelAt(a, 0) == PixelAt(b, 0) && PixelAt(a, 1) == PixelAt(b, 1) &&
         PixelAt(a, 2) == PixelAt(b, 2);
}

// The PNG's image data (each row its filter byte, then a palette index for each pixel) as
// literals and matches, found from the pixels: a row equal to the one above is a match a row
// back (kEqualRow, for any number of such rows in a row); within other rows, so is a span of
// pixels equal to those above (kUp), and a span that repeats pixels earlier in the same row
// (kMatch, followed by its distance as a token of its own; a run of one colour is such a
// match one pixel back). Only the rest are literals, colour numbers until the palette is
// known, and only they are looked up. The filter is None for every row: the matches a row
// back do what the filter UP would, without its pass over the picture.
constexpr uint32_t kLiteral = 0;
constexpr uint32_t kMatch = 1u << 30;
constexpr uint32_t kUp = 2u << 30;
constexpr uint32_t kEqualRow = 3u << 30;
constexpr uint32_t kKind = 3u << 30;

// Where the pixels from a place of a row were seen before in the same row: the text of a
// chart repeats its glyphs along a row (the digits of the axis labels, the letters of the
// caption), while its rows repeat each other only where it has no text. One place is kept
// for each hash of kMinMatch pixels, the last one looked up (a literal's, or where a match
// began): the nearest, which the next repeat most likely matches, and enough for most; a
// hash can collide, so the caller compares the pixels.
class EarlierInRow {
 public:
  EarlierInRow() { places_.fill(0); }

  // The row whose places count from now on: that of pixel `first` of the picture.
  void StartRow(size_t first) { row_start_ = static_cast<uint32_t>(first) + 1; }

  // The slot of the pixels from `pixel` on (which must have kMinMatch pixels); it holds
  // the column of the place entered for them in this row, or none (kNone).
  struct Slot {
    uint32_t* place;
    uint32_t row_start;

    static constexpr size_t kNone = SIZE_MAX;
    size_t Column() const { return *place >= row_start ? *place - row_start : kNone; }
    void Enter(size_t column) { *place = row_start + static_cast<uint32_t>(column); }
  };
  Slot SlotOf(const unsigned char* pixel) {
    const uint32_t hash = PixelAt(pixel, 0) * 0x9E3779B1u ^ PixelAt(pixel, 1) * 0x85EBCA77u ^
                          PixelAt(pixel, 2) * 0xC2B2AE3Du;
    return {&places_[hash >> (32 - kBits)], row_start_};
  }

 private:
  static constexpr int kBits = 10;
  // Places as the number of the pixel in the picture + 1, so that 0 is none for every row,
  // and a place before the row's start is none for it; Cairo's largest picture, 32,767
  // pixels square, has fewer than 2^32.
  std::array<uint32_t, 1u << kBits> places_;
  uint32_t row_start_ = 1;
};

struct Scan {
  std::vector<uint32_t> tokens;
  std::vector<uint32_t> literal_counts;  // by colour number, as they are numbered
  uint32_t filter_bytes = 0;             // literals of a filter byte
};

// The tokens of the rows, with their matches counted into `writer`; false when the picture
// has more than kMaxShades colours. Where `changes` tells that pixels repeat those above, they
// are not read: the tokens are the same as from reading them.
bool ScanRows(PictureRows& pixels, const RowChanges* changes, ColourNumbers<kMaxShades>& numbers,
              ZlibStreamWriter& writer, Scan& scan) {
  const auto width = static_cast<size_t>(pixels.width());
  const auto height = static_cast<size_t>(pixels.height());
  const size_t row_length = width + 1;
  const auto distance_up = static_cast<uint32_t>(row_length);
  const bool up_matches = row_length <= ZlibStreamWriter::kMaxDistance;
  std::vector<uint32_t>& tokens = scan.tokens;
  EarlierInRow earlier;
  auto end_equal_rows = [&] {
    if (!tokens.empty() && (tokens.back() & kKind) == kEqualRow) {
      writer.CountMatch((tokens.back() & ~kKind) * row_length, distance_up);
    }
  };
  auto add_up = [&](size_t length) {
    tokens.push_back(kUp | static_cast<uint32_t>(length));
    writer.CountMatch(length, distance_up);
  };
  auto add_match = [&](size_t length, size_t distance) {
    tokens.push_back(kMatch | static_cast<uint32_t>(length));
    tokens.push_back(static_cast<uint32_t>(distance));
    writer.CountMatch(length, static_cast<uint32_t>(distance));
  };

  uint32_t last_colour = 0xFFFFFFFF;
  uint32_t last_number = 0;
  for (size_t y = 0; y < height; ++y) {
    const RowAndAbove rows = pixels.Rows(static_cast<int>(y));
    const auto* row = reinterpret_cast<const unsigned char*>(rows.row);
    const auto* above = up_matches ? reinterpret_cast<const unsigned char*>(rows.above) : nullptr;
    // The columns that may differ from the row above, in spans from the left (a bar's top
    // and a label far from it are two); all when nobody says. `begin` and `end` take them
    // all in.
    const RowChanges::Span whole{0, static_cast<int>(width)};
    const std::span<const RowChanges::Span> changed =
        changes != nullptr ? changes->ChangedSpans(static_cast<int>(y))
                           : std::span<const RowChanges::Span>(&whole, 1);
    const auto begin = changed.empty() ? width : static_cast<size_t>(changed.front().begin);
    const auto end = changed.empty() ? width : static_cast<size_t>(changed.back().end);
    // How many pixels from `x` on repeat those above, reading only the changed columns.
    auto alike_above = [&](size_t x) -> size_t {
      for (const RowChanges::Span span : changed) {
        const size_t from = std::max(x, static_cast<size_t>(span.begin));
        const auto span_end = static_cast<size_t>(span.end);
        if (from >= span_end) continue;
        const size_t alike = AlikePixels(row + 4 * from, above + 4 * from, span_end - from);
        if (from + alike < span_end) return from - x + alike;
      }
      return width - x;
    };
    const size_t alike_from_start = above != nullptr ? alike_above(0) : 0;
    if (above != nullptr && alike_from_start == width) {
      if (!tokens.empty() && (tokens.back() & kKind) == kEqualRow) {
        ++tokens.back();
      } else {
        tokens.push_back(kEqualRow | 1);
      }
      continue;
    }
    end_equal_rows();
    earlier.StartRow(y * width);
    // The filter byte is the same in every row, so a span from above may begin with it.
    size_t x = 0;
    const size_t first = above != nullptr ? 1 + alike_from_start : 0;
    if (first >= ZlibStreamWriter::kMinMatch) {
      add_up(first);
      x = first - 1;
    } else {
      tokens.push_back(kLiteral | kFilterByte);
      ++scan.filter_bytes;
    }
    while (x < width) {
      // Most pixels of text match neither: one look at each tells.
      const unsigned char* here = row + 4 * x;
      const uint32_t colour = PixelAt(here, 0);
      // A match is at least kMinMatch long, so shorter likeness is told apart here, without
      // measuring it.
      const bool room = x + ZlibStreamWriter::kMinMatch <= width;
      const bool up_match =
          above != nullptr && room && (x < begin || x >= end || StartsAlike(here, above + 4 * x));
      const size_t up = up_match ? alike_above(x) : 0;
      const size_t run =
          x > 0 && room && StartsAlike(here, here - 4) ? AlikePixels(here, here - 4, width - x) : 0;
      // Of two as long, the match a row back changes no byte of the row as it is written.
      if (up >= ZlibStreamWriter::kMinMatch && up >= run) {
        add_up(up);
        x += up;
        continue;
      }
      if (run >= ZlibStreamWriter::kMinMatch) {
        add_match(run, 1);
        x += run;
        continue;
      }
      if (room) {
        EarlierInRow::Slot slot = earlier.SlotOf(here);
        const size_t column = slot.Column();
        // The latest place is the nearest, which the next repeat is likelier to match.
        slot.Enter(x);
        // Cairo's widest picture is 32,767 pixels, but the format's limit is checked anyway.
        if (column != EarlierInRow::Slot::kNone && x - column <= ZlibStreamWriter::kMaxDistance &&
            StartsAlike(here, row + 4 * column)) {
          const size_t length = AlikePixels(here, row + 4 * column, width - x);
          add_match(length, x - column);
          x += length;
          continue;
        }
      }
      if (colour != last_colour) {
        const int number = numbers.NumberOf(colour);
        if (number < 0) return false;
        last_colour = colour;
        last_number = static_cast<uint32_t>(number);
        if (last_number == scan.literal_counts.size()) scan.literal_counts.push_back(0);
      }
      tokens.push_back(kLiteral | last_number);
      ++scan.literal_counts[last_number];
      ++x;
    }
  }
  end_equal_rows();
  return true;
}

// A row of the image data as it is written, with the sums its Adler-32 comes from: written
// over the row above, as most of each row stays, and counted where it changed when the row
// is done, sixteen bytes at a time (byte_sums.h), instead of a byte at a time as it is
// written.
class WrittenRow {
 public:
  explicit WrittenRow(size_t length) : bytes_(length, 0), counted_(length, 0) {}

  uint8_t operator[](size_t at) const { return bytes_[at]; }

  void Set(size_t at, uint8_t byte) {
    bytes_[at] = byte;
    Changed(at, 1);
  }

  // `count` bytes from `at` on, each that `distance` bytes back: the source may overlap.
  void Copy(size_t at, size_t count, size_t distance) {
    uint8_t* to = bytes_.data() + at;
    if (distance == 1) {
      std::memset(to, to[-1], count);
    } else if (distance >= count) {
      std::memcpy(to, to - distance, count);
    } else {
      for (size_t i = 0; i < count; ++i) to[i] = to[i - distance];
    }
    Changed(at, count);
  }

  // The row's sums. Where it changed since they were last asked for, they are counted again:
  // the whole row when most of it changed (a row of labels), else the changed bytes against
  // what they were (a bar's top).
  const ByteSums& sums() {
    if (changed_begin_ >= changed_end_) return sums_;
    const size_t count = changed_end_ - changed_begin_;
    if (2 * count > bytes_.size()) {
      sums_ = SumBytes(bytes_.data(), bytes_.size());
    } else {
      const auto length = static_cast<int64_t>(bytes_.size());
      const int64_t after = length - static_cast<int64_t>(changed_end_);
      const ByteSums now = SumBytes(bytes_.data() + changed_begin_, count);
      const ByteSums before = SumBytes(counted_.data() + changed_begin_, count);
      // Weighed within the changed bytes, then by the bytes that follow them.
      sums_.sum += now.sum - before.sum;
      sums_.weighted_sum += now.weighted_sum - before.weighted_sum + after * (now.sum - before.sum);
    }
    std::memcpy(counted_.data() + changed_begin_, bytes_.data() + changed_begin_, count);
    changed_begin_ = bytes_.size();
    changed_end_ = 0;
    return sums_;
  }

 private:
  void Changed(size_t at, size_t count) {
    changed_begin_ = std::min(changed_begin_, at);
    changed_end_ = std::max(changed_end_, at + count);
  }

  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> counted_;  // the bytes as their sums were counted
  size_t changed_begin_ = SIZE_MAX;
  size_t changed_end_ = 0;
  ByteSums sums_;
};

// The Adler-32 of data given as pieces with their sums: zlib's adler32 is 1 + the sum of the
// bytes, and, above it, the sum of those running sums, which weighs each byte by how many
// follow it, itself included (and 1 for every byte); all modulo 65521. A piece appended
// weighs what came before by its own length, so a row takes a few multiplications, and so
// do hundreds of rows that repeat one, where zlib's adler32_combine took a division each.
class Adler32 {
 public:
  // `times` copies of `length` bytes of these sums.
  void Append(const ByteSums& sums, uint64_t length, uint64_t times) {
    const uint64_t s = static_cast<uint64_t>(sums.sum) % kModulus;
    const uint64_t w = static_cast<uint64_t>(sums.weighted_sum) % kModulus;
    const uint64_t l = length % kModulus;
    const uint64_t k = times % kModulus;
    // Copy j (from 0) finds sum_ + j * s before it; the copies' weighted sums are k * w.
    const uint64_t earlier_copies = times * (times - 1) / 2 % kModulus;
    weighted_sum_ = (weighted_sum_ + k * l % kModulus * sum_ + k * w +
                     earlier_copies * s % kModulus * l + k * l) %
                    kModulus;
    sum_ = (sum_ + k * s) % kModulus;
  }

  uint32_t value() const {
    return static_cast<uint32_t>(weighted_sum_ << 16 | (1 + sum_) % kModulus);
  }

 private:
  static constexpr uint64_t kModulus = 65521;
  uint64_t sum_ = 0;           // of the bytes
  uint64_t weighted_sum_ = 0;  // of the running sums, without the 1 of each: see Append
};

// Writes the tokens into `writer`, with the palette's indexes for the colour numbers, and
// returns the Adler-32 of the image data.
uint32_t WriteRows(const std::vector<uint32_t>& tokens, const Palette& palette, size_t width,
                   ZlibStreamWriter& writer) {
  const size_t row_length = width + 1;
  const auto distance_up = static_cast<uint32_t>(row_length);
  WrittenRow row(row_length);
  Adler32 adler;
  size_t at = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const uint32_t value = tokens[i] & ~kKind;
    switch (tokens[i] & kKind) {
      case kEqualRow:
        writer.Match(value * row_length, distance_up);
        adler.Append(row.sums(), row_length, value);
        continue;
      case kLiteral:
        row.Set(at, palette.index_of[value]);
        writer.Literal(row[at]);
        ++at;
        break;
      case kMatch: {
        const uint32_t distance = tokens[++i];
        row.Copy(at, value, distance);
        writer.Match(value, distance);
        at += value;
        break;
      }
      case kUp:
        writer.Match(value, distance_up);
        at += value;
        break;
    }
    if (at == row_length) {
      adler.Append(row.sums(), row_length, 1);
      at = 0;
    }
  }
  return adler.value();
}

// The zlib stream of the pixels' palette indexes and the palette; nullopt when they do not
// fit a palette.
std::optional<std::pair<std::string, Palette>> DeflateIndexes(PictureRows& pixels,
                                                              const RowChanges* changes) {
  ColourNumbers<kMaxShades> numbers;
  ZlibStreamWriter writer;
  Scan scan;
  if (!ScanRows(pixels, changes, numbers, writer, scan)) return std::nullopt;
  std::optional<Palette> palette = PaletteFor(numbers.colours());
  if (!palette) return std::nullopt;
  writer.CountLiterals(palette->index_of[kFilterByte], scan.filter_bytes);
  for (size_t number = 0; number < scan.literal_counts.size(); ++number) {
    writer.CountLiterals(palette->index_of[number], scan.literal_counts[number]);
  }
  std::string idat;
  writer.Start(idat);
  writer.Finish(WriteRows(scan.tokens, *palette, pixels.width(), writer));
  return std::make_pair(std::move(idat), *std::move(palette));
}

void PutBigEndian32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// One PNG chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type);
  out.append(data);
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  PutBigEndian32(out,
                 static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::optional<std::string> EncodeIndexedPng(cairo_surface_t* surface, const RowChanges* changes) {
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) return std::nullopt;
  SurfaceRows rows(surface);
  return EncodeIndexedPng(rows, changes);
}

std::optional<std::string> EncodeIndexedPng(PictureRows& rows, const RowChanges* changes) {
  const int width = rows.width();
  const int height = rows.height();
  if (changes != nullptr && (changes->width() != width || changes->height() != height)) {
    throw std::invalid_argument("the row changes are of a picture of another size");
  }
  if (width == 0 || height == 0) return std::nullopt;  // a PNG has at least one pixel
  const std::optional<std::pair<std::string, Palette>> encoded = DeflateIndexes(rows, changes);
  if (!encoded) return std::nullopt;
  const auto& [idat, palette] = *encoded;

  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header += std::string_view("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, deflate, no interlace
  std::string colours;
  for (uint32_t colour : palette.colours) {
    colours.push_back(static_cast<char>(colour >> 16));
    colours.push_back(static_cast<char>(colour >> 8));
    colours.push_back(static_cast<char>(colour));
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png.reserve(idat.size() + colours.size() + 64);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", colours);
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace chartkit
