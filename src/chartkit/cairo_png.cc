#include "chartkit/cairo_png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace chartkit {
namespace {

// zlib's levels from 4 on look harder for matches in a filtered chart's long runs of zeros: on
// the palette rows of real charts level 6 took 2.4 ms for 8.6 KB, level 3 1.4 ms for 11.3 KB
// (libdeflate at level 6: 1.1 ms for 8.3 KB). A chart is drawn while its player waits, and
// 3 KB more cost less than that millisecond; pictures of many colours are made ahead.
constexpr int kPaletteCompressionLevel = 3;
constexpr int kCompressionLevel = 6;

// One libpng write struct with its info struct, released together.
class PngWriteStruct {
 public:
  PngWriteStruct()
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
        info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {
    if (info_ == nullptr) {
      png_destroy_write_struct(&png_, nullptr);
      throw std::runtime_error("cannot start a PNG encoder");
    }
  }
  PngWriteStruct(const PngWriteStruct&) = delete;
  PngWriteStruct& operator=(const PngWriteStruct&) = delete;
  ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

// What one encoding run reads and where it writes the converted row; plain data, because
// libpng reports errors by longjmp out of WriteImage.
struct Image {
  const unsigned char* pixels;
  int stride;
  int width;
  int height;
  bool alpha;
  unsigned char* row;
  // A palette picture: its colours and each pixel's index into them, row by row.
  const png_color* palette = nullptr;
  int palette_size = 0;
  const unsigned char* indices = nullptr;
};

Image ImageOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
    throw std::runtime_error("only RGB24 and ARGB32 surfaces can be converted");
  }
  return {cairo_image_surface_get_data(surface),  cairo_image_surface_get_stride(surface),
          cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
          format == CAIRO_FORMAT_ARGB32,          nullptr};
}

void AppendToString(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(data, data + length);
}

void FlushNothing(png_structp) {}

// Cairo keeps a pixel as one native-endian 32-bit word, ARGB32 with premultiplied colour.
void ConvertRow(const Image& image, int y, unsigned char* target) {
  const unsigned char* source = image.pixels + static_cast<ptrdiff_t>(y) * image.stride;
  for (int x = 0; x < image.width; ++x) {
    uint32_t pixel;
    std::memcpy(&pixel, source + 4 * x, sizeof pixel);
    unsigned r = (pixel >> 16) & 0xFF;
    unsigned g = (pixel >> 8) & 0xFF;
    unsigned b = pixel & 0xFF;
    if (image.alpha) {
      unsigned a = pixel >> 24;
      if (a != 0 && a != 0xFF) {
        r = (r * 0xFF + a / 2) / a;
        g = (g * 0xFF + a / 2) / a;
        b = (b * 0xFF + a / 2) / a;
      }
      *target++ = static_cast<unsigned char>(r);
      *target++ = static_cast<unsigned char>(g);
      *target++ = static_cast<unsigned char>(b);
      *target++ = static_cast<unsigned char>(a);
    } else {
      *target++ = static_cast<unsigned char>(r);
      *target++ = static_cast<unsigned char>(g);
      *target++ = static_cast<unsigned char>(b);
    }
  }
}

// Holds no object with a destructor, so that libpng's longjmp on an error skips nothing.
bool WriteImage(png_structp png, png_infop info, const Image& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int colour_type = image.palette != nullptr ? PNG_COLOR_TYPE_PALETTE
                          : image.alpha            ? PNG_COLOR_TYPE_RGB_ALPHA
                                                   : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, image.width, image.height, 8, colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.palette != nullptr) png_set_PLTE(png, info, image.palette, image.palette_size);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(
      png, image.palette != nullptr ? kPaletteCompressionLevel : kCompressionLevel);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    if (image.palette != nullptr) {
      png_write_row(png, image.indices + static_cast<ptrdiff_t>(y) * image.width);
    } else {
      ConvertRow(image, y, image.row);
      png_write_row(png, image.row);
    }
  }
  png_write_end(png, info);
  return true;
}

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

// The colours of an opaque picture and each pixel's index into them: its exact colours while
// they fit a palette, else the near ones; false when even those do not fit. One pass: at the
// first colour too many, the pixels so far turn to the near colours of theirs.
bool IndexPixels(const Image& image, std::vector<png_color>& palette,
                 std::vector<unsigned char>& indices) {
  constexpr std::size_t kPaletteSize = 256;
  palette.clear();
  std::unordered_map<uint32_t, unsigned char> index_of;
  // The colour's index, added where new; -1 when the palette is full.
  auto index = [&](uint32_t colour) {
    const auto [found, added] =
        index_of.try_emplace(colour, static_cast<unsigned char>(palette.size()));
    if (!added) return static_cast<int>(found->second);
    if (palette.size() == kPaletteSize) {
      index_of.erase(found);
      return -1;
    }
    palette.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                       static_cast<png_byte>(colour)});
    return static_cast<int>(palette.size() - 1);
  };
  indices.resize(static_cast<size_t>(image.width) * image.height);
  unsigned char* const first = indices.data();
  unsigned char* target = first;
  bool near = false;
  // A pixel is mostly of the colour of the one before it or of the one above it, which spares
  // nearly all look-ups.
  uint32_t last_pixel = 0;
  unsigned char last_index = 0;
  bool have_last = false;
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* source = image.pixels + static_cast<ptrdiff_t>(y) * image.stride;
    const unsigned char* above = y > 0 ? source - image.stride : nullptr;
    // Most of a chart's rows repeat the row above: they take its indices whole.
    if (above != nullptr && std::memcmp(source, above, 4 * static_cast<size_t>(image.width)) == 0) {
      std::memcpy(target, target - image.width, image.width);
      target += image.width;
      have_last = false;
      continue;
    }
    for (int x = 0; x < image.width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, source + 4 * x, sizeof pixel);
      pixel &= 0xFFFFFF;  // Cairo leaves the top byte of an RGB24 pixel unused
      if (have_last && pixel == last_pixel) {
        *target++ = last_index;
        continue;
      }
      if (above != nullptr) {
        uint32_t pixel_above;
        std::memcpy(&pixel_above, above + 4 * x, sizeof pixel_above);
        if ((pixel_above & 0xFFFFFF) == pixel) {
          last_pixel = pixel;
          last_index = *(target - image.width);
          have_last = true;
          *target++ = last_index;
          continue;
        }
      }
      int found = index(near ? NearColour(pixel) : pixel);
      if (found < 0 && !near) {
        std::vector<png_color> exact;
        exact.swap(palette);
        index_of.clear();
        std::array<unsigned char, kPaletteSize> to_near{};
        for (size_t i = 0; i < exact.size(); ++i) {
          // At most as many near colours as exact ones: each finds its place.
          to_near[i] = static_cast<unsigned char>(index(NearColour(
              uint32_t{exact[i].red} << 16 | uint32_t{exact[i].green} << 8 | exact[i].blue)));
        }
        for (unsigned char* done = first; done != target; ++done) *done = to_near[*done];
        near = true;
        found = index(NearColour(pixel));
      }
      if (found < 0) return false;
      last_pixel = pixel;
      last_index = static_cast<unsigned char>(found);
      have_last = true;
      *target++ = last_index;
    }
  }
  return true;
}

}  // namespace

void SetSource(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

SurfacePtr MakeImageSurface(cairo_format_t format, int width, int height) {
  SurfacePtr surface(cairo_image_surface_create(format, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create an image surface of " + std::to_string(width) + "x" +
                             std::to_string(height));
  }
  return surface;
}

std::vector<unsigned char> StraightRgba(cairo_surface_t* surface) {
  Image image = ImageOf(surface);
  if (!image.alpha) throw std::runtime_error("only ARGB32 surfaces have RGBA pixels");
  std::vector<unsigned char> rgba(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    ConvertRow(image, y, rgba.data() + static_cast<size_t>(y) * image.width * 4);
  }
  return rgba;
}

std::string EncodePng(cairo_surface_t* surface) {
  Image image = ImageOf(surface);
  std::vector<png_color> palette;
  std::vector<unsigned char> indices;
  std::vector<unsigned char> row;
  if (!image.alpha && IndexPixels(image, palette, indices)) {
    image.palette = palette.data();
    image.palette_size = static_cast<int>(palette.size());
    image.indices = indices.data();
  } else {
    row.resize(static_cast<size_t>(image.width) * (image.alpha ? 4 : 3));
    image.row = row.data();
  }

  PngWriteStruct writer;
  std::string out;
  png_set_write_fn(writer.png(), &out, AppendToString, FlushNothing);
  if (!WriteImage(writer.png(), writer.info(), image)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

}  // namespace chartkit
