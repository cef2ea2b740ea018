// A small GIF89a encoder for the page's icons: one frame, a palette made from the
// picture's own colours, one transparent index, LZW as the GIF format defines it.
#ifndef KUGELWERK_TOOLS_GIF_WRITER_H_
#define KUGELWERK_TOOLS_GIF_WRITER_H_

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tools {

// Straight (not premultiplied) RGBA pixels, row by row.
struct RgbaImage {
  int width;
  int height;
  std::vector<uint8_t> rgba;
};

namespace gif {

// A GIF pixel is opaque or transparent; edges softer than this become transparent.
inline constexpr int kOpaqueAlpha = 96;
inline constexpr int kMaxCodeBits = 12;

// Packs codes of varying width least significant bit first, as GIF wants them.
class BitPacker {
 public:
  void Write(unsigned code, int bits) {
    buffer_ |= static_cast<uint32_t>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  std::vector<uint8_t> Finish() {
    if (filled_ > 0) bytes_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
    filled_ = 0;
    buffer_ = 0;
    return std::move(bytes_);
  }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t buffer_ = 0;
  int filled_ = 0;
};

// LZW of palette indexes with variable code widths, starting over at 4096 codes.
inline std::vector<uint8_t> Lzw(const std::vector<uint8_t>& indexes, int min_code_size) {
  const unsigned clear = 1u << min_code_size;
  const unsigned end_of_information = clear + 1;
  BitPacker out;
  std::unordered_map<uint32_t, unsigned> table;  // (prefix code << 8 | index) -> code
  int code_bits = min_code_size + 1;
  unsigned last_code = end_of_information;
  out.Write(clear, code_bits);
  if (indexes.empty()) {
    out.Write(end_of_information, code_bits);
    return out.Finish();
  }
  unsigned prefix = indexes[0];
  for (size_t i = 1; i < indexes.size(); ++i) {
    uint32_t key = prefix << 8 | indexes[i];
    auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    out.Write(prefix, code_bits);
    table[key] = ++last_code;
    // The decoder adds its entries one code later, so it widens its codes exactly when
    // the last code assigned here no longer fits the current width.
    if (last_code >= (1u << code_bits) && code_bits < kMaxCodeBits) ++code_bits;
    if (last_code == (1u << kMaxCodeBits) - 1) {
      out.Write(clear, code_bits);
      table.clear();
      code_bits = min_code_size + 1;
      last_code = end_of_information;
    }
    prefix = indexes[i];
  }
  out.Write(prefix, code_bits);
  out.Write(end_of_information, code_bits);
  return out.Finish();
}

inline void PutLittleEndian16(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void PutByte(std::string& out, unsigned value) { out.push_back(static_cast<char>(value)); }

}  // namespace gif

// The image as a GIF89a file. Pixels below kOpaqueAlpha are transparent, the others are
// shown as their colour over white. With more than 255 colours the lowest bits of each
// channel are dropped until the rest fit the palette.
inline std::string EncodeGif(const RgbaImage& image) {
  if (image.width < 1 || image.height < 1 || image.width > 0xFFFF || image.height > 0xFFFF ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    throw std::invalid_argument("GIF: image size and pixel count disagree");
  }
  const size_t count = static_cast<size_t>(image.width) * image.height;
  std::vector<uint32_t> colours(count);  // 0xRRGGBB, or kTransparent
  constexpr uint32_t kTransparent = 0xFF000000;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = &image.rgba[4 * i];
    if (p[3] < gif::kOpaqueAlpha) {
      colours[i] = kTransparent;
      continue;
    }
    uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) rgb = rgb << 8 | (p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255;
    colours[i] = rgb;
  }

  std::map<uint32_t, uint8_t> palette;  // colour -> index; index 0 is transparent
  for (int dropped_bits = 0;; ++dropped_bits) {
    const uint32_t channel_mask = (0xFFu << dropped_bits) & 0xFF;
    const uint32_t mask = channel_mask << 16 | channel_mask << 8 | channel_mask;
    palette.clear();
    for (uint32_t colour : colours) {
      if (colour != kTransparent) palette.emplace(colour & mask, 0);
      if (palette.size() > 255) break;
    }
    if (palette.size() <= 255) {
      for (uint32_t& colour : colours) {
        if (colour != kTransparent) colour &= mask;
      }
      break;
    }
  }
  int table_bits = 1;  // the colour table has 2^table_bits entries
  while ((1u << table_bits) < palette.size() + 1) ++table_bits;
  uint8_t next_index = 1;
  for (auto& [colour, index] : palette) index = next_index++;

  std::vector<uint8_t> indexes(count);
  for (size_t i = 0; i < count; ++i) {
    indexes[i] = colours[i] == kTransparent ? 0 : palette.at(colours[i]);
  }

  std::string out = "GIF89a";
  gif::PutLittleEndian16(out, image.width);
  gif::PutLittleEndian16(out, image.height);
  // Global colour table present, 8 bits of colour resolution, its size.
  gif::PutByte(out, 0x80 | 0x70 | (table_bits - 1));
  gif::PutByte(out, 0);  // background: the transparent entry
  gif::PutByte(out, 0);  // square pixels
  std::vector<uint32_t> table(1u << table_bits, 0xFFFFFF);
  for (const auto& [colour, index] : palette) table[index] = colour;
  for (uint32_t colour : table) {
    gif::PutByte(out, colour >> 16 & 0xFF);
    gif::PutByte(out, colour >> 8 & 0xFF);
    gif::PutByte(out, colour & 0xFF);
  }
  // Graphic control extension: no disposal, no delay, index 0 transparent.
  out.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
  // Image descriptor: the whole screen, no local table, not interlaced.
  gif::PutByte(out, 0x2C);
  gif::PutLittleEndian16(out, 0);
  gif::PutLittleEndian16(out, 0);
  gif::PutLittleEndian16(out, image.width);
  gif::PutLittleEndian16(out, image.height);
  gif::PutByte(out, 0);

  const int min_code_size = std::max(2, table_bits);
  gif::PutByte(out, min_code_size);
  std::vector<uint8_t> data = gif::Lzw(indexes, min_code_size);
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t length = std::min<size_t>(255, data.size() - at);
    gif::PutByte(out, length);
    out.append(data.begin() + at, data.begin() + at + length);
  }
  gif::PutByte(out, 0);     // end of the image data
  gif::PutByte(out, 0x3B);  // trailer
  return out;
}

}  // namespace tools

#endif  // KUGELWERK_TOOLS_GIF_WRITER_H_
