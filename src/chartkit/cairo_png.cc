#include "chartkit/cairo_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "chartkit/indexed_png.h"

namespace chartkit {
namespace {

constexpr int kCompressionLevel = 6;
constexpr char kFontFamily[] = "DejaVu Sans";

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
  png_set_IHDR(png, info, image.width, image.height, 8,
               image.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    ConvertRow(image, y, image.row);
    png_write_row(png, image.row);
  }
  png_write_end(png, info);
  return true;
}

void SetSource(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

}  // namespace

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
  if (std::optional<std::string> indexed = EncodeIndexedPng(surface)) return *std::move(indexed);
  Image image = ImageOf(surface);
  std::vector<unsigned char> row(static_cast<size_t>(image.width) * (image.alpha ? 4 : 3));
  image.row = row.data();

  PngWriteStruct writer;
  std::string out;
  png_set_write_fn(writer.png(), &out, AppendToString, FlushNothing);
  if (!WriteImage(writer.png(), writer.info(), image)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

CairoPainter::CairoPainter(int width, int height)
    : surface_(MakeImageSurface(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_.get())) {
  if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot draw on an image surface");
  }
}

void CairoPainter::FillRect(const Rect& rect, Colour colour) {
  SetSource(cr_.get(), colour);
  cairo_rectangle(cr_.get(), rect.left, rect.top, rect.width, rect.height);
  cairo_fill(cr_.get());
}

void CairoPainter::StrokeLine(Point from, Point to, double line_width, Colour colour) {
  SetSource(cr_.get(), colour);
  cairo_set_line_width(cr_.get(), line_width);
  cairo_move_to(cr_.get(), from.x, from.y);
  cairo_line_to(cr_.get(), to.x, to.y);
  cairo_stroke(cr_.get());
}

void CairoPainter::SelectFont(const TextStyle& style) {
  cairo_select_font_face(cr_.get(), kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_.get(), style.size);
}

TextSize CairoPainter::MeasureText(std::string_view text, const TextStyle& style) {
  SelectFont(style);
  std::string copy(text);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_.get(), copy.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr_.get(), &font);
  return {extents.x_advance, font.ascent + font.descent};
}

void CairoPainter::DrawText(std::string_view text, Point anchor, const TextStyle& style) {
  SelectFont(style);
  std::string copy(text);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_.get(), copy.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr_.get(), &font);

  double x = anchor.x;
  if (style.h_align == HAlign::kCentre) x -= extents.x_advance / 2;
  if (style.h_align == HAlign::kRight) x -= extents.x_advance;
  double baseline = anchor.y + font.ascent;
  if (style.v_align == VAlign::kMiddle) baseline = anchor.y + (font.ascent - font.descent) / 2;
  if (style.v_align == VAlign::kBottom) baseline = anchor.y - font.descent;

  SetSource(cr_.get(), style.colour);
  cairo_move_to(cr_.get(), x, baseline);
  cairo_show_text(cr_.get(), copy.c_str());
}

std::string CairoPainter::EncodePng() { return chartkit::EncodePng(surface_.get()); }

}  // namespace chartkit
