#include "chartkit/indexed_png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace chartkit {
namespace {

constexpr int kMaxColours = 256;
// Rows filtered by UP and deflated at level 1 come out at about 12 KB for a chart, smaller
// than the RGB file at level 6 (17 KB), in a seventh of its time; higher levels cost twice
// as much for a few kilobytes.
constexpr int kCompressionLevel = 1;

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

// Pixel colours (24-bit) to palette indexes, in a small open-addressing table: a picture of
// few colours asks it only where the colour changes along a row.
class Palette {
 public:
  explicit Palette(bool near) : near_(near) { keys_.fill(kFree); }

  // The palette index of the pixel colour `rgb`; -1 when the palette is full.
  int IndexOf(uint32_t rgb) {
    uint32_t slot = Slot(rgb);
    while (keys_[slot] != kFree) {
      if (keys_[slot] == rgb) return indexes_[slot];
      slot = (slot + 1) % kSlots;
    }
    if (++seen_ > kSlots / 2) return -1;  // so many shades: no picture for a palette
    const uint32_t colour = near_ ? NearColour(rgb) : rgb;
    const size_t index = std::find(colours_.begin(), colours_.end(), colour) - colours_.begin();
    if (index == kMaxColours) return -1;
    if (index == colours_.size()) colours_.push_back(colour);
    keys_[slot] = rgb;
    indexes_[slot] = static_cast<uint8_t>(index);
    return indexes_[slot];
  }

  const std::vector<uint32_t>& colours() const { return colours_; }

 private:
  static constexpr uint32_t kSlots = 4096;
  static constexpr uint32_t kFree = 0xFFFFFFFF;  // no 24-bit colour
  static uint32_t Slot(uint32_t rgb) { return (rgb * 0x9E3779B1u) >> 20; }

  const bool near_;
  uint32_t seen_ = 0;
  std::array<uint32_t, kSlots> keys_;
  std::array<uint8_t, kSlots> indexes_{};
  std::vector<uint32_t> colours_;
};

// The palette indexes of every pixel, row after row; nullopt when they do not fit a palette.
// A row equal to the one above (most rows of a chart) is copied instead of looked up.
std::optional<std::vector<uint8_t>> IndexPixels(cairo_surface_t* surface, Palette& palette) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<uint8_t> indexes(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
    uint8_t* out = indexes.data() + static_cast<size_t>(y) * width;
    if (y > 0 && std::memcmp(row, row - stride, static_cast<size_t>(width) * 4) == 0) {
      std::memcpy(out, out - width, width);
      continue;
    }
    uint32_t last = 0xFFFFFFFF;
    int index = 0;
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + 4 * x, sizeof pixel);
      pixel &= 0xFFFFFF;  // Cairo leaves the top byte of an RGB24 pixel unused
      if (pixel != last) {
        index = palette.IndexOf(pixel);
        if (index < 0) return std::nullopt;
        last = pixel;
      }
      out[x] = static_cast<uint8_t>(index);
    }
  }
  return indexes;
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

// The rows with their filter byte, each filtered by UP (the difference to the row above), in
// one zlib stream.
std::string DeflateRows(const std::vector<uint8_t>& indexes, int width, int height) {
  std::vector<uint8_t> filtered(static_cast<size_t>(width + 1) * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* out = filtered.data() + static_cast<size_t>(y) * (width + 1);
    const uint8_t* row = indexes.data() + static_cast<size_t>(y) * width;
    *out++ = 2;  // UP
    if (y == 0) {
      std::memcpy(out, row, width);
    } else {
      for (int x = 0; x < width; ++x) out[x] = static_cast<uint8_t>(row[x] - row[x - width]);
    }
  }
  z_stream stream{};
  if (deflateInit(&stream, kCompressionLevel) != Z_OK) {
    throw std::runtime_error("cannot start a PNG encoder");
  }
  std::string out(deflateBound(&stream, static_cast<uLong>(filtered.size())), '\0');
  stream.next_in = filtered.data();
  stream.avail_in = static_cast<uInt>(filtered.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("PNG encoding failed");
  return out;
}

}  // namespace

std::optional<std::string> EncodeIndexedPng(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) return std::nullopt;
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  Palette exact(false);
  std::optional<std::vector<uint8_t>> indexes = IndexPixels(surface, exact);
  const bool exact_fits = indexes.has_value();
  Palette near(true);
  if (!exact_fits) indexes = IndexPixels(surface, near);
  if (!indexes) return std::nullopt;
  const Palette& palette = exact_fits ? exact : near;

  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header += std::string_view("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, deflate, no interlace
  std::string colours;
  for (uint32_t colour : palette.colours()) {
    colours.push_back(static_cast<char>(colour >> 16));
    colours.push_back(static_cast<char>(colour >> 8));
    colours.push_back(static_cast<char>(colour));
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", colours);
  PutChunk(png, "IDAT", DeflateRows(*indexes, width, height));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace chartkit
