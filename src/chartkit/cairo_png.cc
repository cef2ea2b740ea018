#include "chartkit/cairo_png.h"

#include <png.h>

#include <algorithm>
#include <cmath>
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
      cr_(cairo_create(surface_.get())),
      changes_(width, height),
      pieces_(width, height),
      text_(cr_.get()) {
  if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot draw on an image surface");
  }
}

bool CairoPainter::FillSharp(double left, double top, double right, double bottom, Colour colour) {
  for (double edge : {left, top, right, bottom}) {
    if (!std::isfinite(edge) || edge != std::floor(edge)) return false;
  }
  cairo_surface_t* surface = surface_.get();
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int x0 =
      static_cast<int>(std::clamp(std::min(left, right), 0.0, static_cast<double>(width)));
  const int x1 =
      static_cast<int>(std::clamp(std::max(left, right), 0.0, static_cast<double>(width)));
  const int y0 =
      static_cast<int>(std::clamp(std::min(top, bottom), 0.0, static_cast<double>(height)));
  const int y1 =
      static_cast<int>(std::clamp(std::max(top, bottom), 0.0, static_cast<double>(height)));
  if (x0 == x1 || y0 == y1) return true;
  // An opaque pixel as Cairo writes it for an RGB24 surface, its unused byte set.
  const uint32_t pixel =
      0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | uint32_t{colour.b};
  const bool whole_picture = x0 == 0 && y0 == 0 && x1 == width && y1 == height;
  if (whole_picture) changes_.Clear();
  changes_.AddSharpRect(x0, y0, x1, y1);
  if (whole_picture) {
    pieces_.Start(pixel);
    in_pieces_ = true;
    return true;
  }
  if (in_pieces_) {
    pieces_.AddRect(x0, y0, x1, y1, pixel);
    return true;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // One row of the colour, kept for the next fill: a picture without a ground fills many.
  const auto count = static_cast<size_t>(x1 - x0);
  if (fill_line_.size() < count || fill_line_.front() != pixel) fill_line_.assign(count, pixel);
  const size_t bytes = count * sizeof(uint32_t);
  for (int y = y0; y < y1; ++y) {
    std::memcpy(data + static_cast<ptrdiff_t>(y) * stride + 4 * x0, fill_line_.data(), bytes);
  }
  cairo_surface_mark_dirty_rectangle(surface, x0, y0, x1 - x0, y1 - y0);
  return true;
}

void CairoPainter::DrawPieces() {
  if (!in_pieces_) return;
  cairo_surface_t* surface = surface_.get();
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  PieceRows rows(pieces_, changes_);
  for (int y = 0; y < pieces_.height(); ++y) {
    std::memcpy(data + static_cast<ptrdiff_t>(y) * stride, rows.Rows(y).row,
                sizeof(uint32_t) * static_cast<size_t>(pieces_.width()));
  }
  cairo_surface_mark_dirty(surface);
  in_pieces_ = false;
}

std::optional<uint32_t> CairoPainter::GroundUnder(int left, int top, int right, int bottom) {
  if (in_pieces_) {
    if (const std::optional<uint32_t> ground = pieces_.GroundUnder(left, top, right, bottom)) {
      return *ground & 0xFFFFFF;
    }
    // One colour, perhaps, from pieces side by side: the pixels tell.
    DrawPieces();
  }
  cairo_surface_t* surface = surface_.get();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto pixel = [&](int x, int y) {
    uint32_t word;
    std::memcpy(&word, data + static_cast<ptrdiff_t>(y) * stride + 4 * x, sizeof word);
    return word & 0xFFFFFF;  // Cairo leaves the top byte of an RGB24 pixel unused
  };
  const uint32_t ground = pixel(left, top);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (pixel(x, y) != ground) return std::nullopt;
    }
  }
  return ground;
}

void CairoPainter::Put(std::shared_ptr<const TextSprite> label, int left, int top) {
  if (in_pieces_) {
    pieces_.AddLabel(std::move(label), left, top);
    return;
  }
  cairo_surface_t* surface = surface_.get();
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < label->height; ++y) {
    std::memcpy(data + static_cast<ptrdiff_t>(top + y) * stride + 4 * left,
                &label->pixels[static_cast<size_t>(y) * label->width], 4 * label->width);
  }
  cairo_surface_mark_dirty_rectangle(surface, left, top, label->width, label->height);
}

void CairoPainter::AddDrawn(double left, double top, double right, double bottom) {
  // A pixel of margin for anti-aliasing and for glyphs that Cairo puts on whole pixels.
  constexpr double kMargin = 2;
  static constexpr double kFar = 1e6;  // beyond any picture, and within an int
  auto pixel = [](double coordinate) {
    return static_cast<int>(std::clamp(coordinate, -kFar, kFar));
  };
  // A coordinate that is no number may have made Cairo draw anywhere.
  if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom)) {
    left = top = -kFar;
    right = bottom = kFar;
  }
  changes_.AddArea(pixel(std::floor(left) - kMargin), pixel(std::floor(top) - kMargin),
                   pixel(std::ceil(right) + kMargin), pixel(std::ceil(bottom) + kMargin));
}

void CairoPainter::FillRect(const Rect& rect, Colour colour) {
  const double right = rect.left + rect.width;
  const double bottom = rect.top + rect.height;
  if (FillSharp(rect.left, rect.top, right, bottom, colour)) return;
  DrawPieces();
  SetSource(cr_.get(), colour);
  cairo_rectangle(cr_.get(), rect.left, rect.top, rect.width, rect.height);
  cairo_fill(cr_.get());
  AddDrawn(std::min(rect.left, right), std::min(rect.top, bottom), std::max(rect.left, right),
           std::max(rect.top, bottom));
}

void CairoPainter::StrokeLine(Point from, Point to, double line_width, Colour colour) {
  // A level or upright line with butt ends covers just the rectangle around it.
  const double half = line_width / 2;
  if (from.y == to.y && from.x != to.x &&
      FillSharp(std::min(from.x, to.x), from.y - half, std::max(from.x, to.x), from.y + half,
                colour)) {
    return;
  }
  if (from.x == to.x && from.y != to.y &&
      FillSharp(from.x - half, std::min(from.y, to.y), from.x + half, std::max(from.y, to.y),
                colour)) {
    return;
  }
  DrawPieces();
  SetSource(cr_.get(), colour);
  cairo_set_line_width(cr_.get(), line_width);
  cairo_move_to(cr_.get(), from.x, from.y);
  cairo_line_to(cr_.get(), to.x, to.y);
  cairo_stroke(cr_.get());
  AddDrawn(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
           std::max(from.x, to.x) + half, std::max(from.y, to.y) + half);
}

void CairoPainter::DrawText(std::string_view text, Point anchor, const TextStyle& style) {
  const Rect drawn = text_.Draw(text, anchor, style, *this);
  AddDrawn(drawn.left, drawn.top, drawn.left + drawn.width, drawn.top + drawn.height);
}

TextSize CairoPainter::MeasureText(std::string_view text, const TextStyle& style) {
  return text_.Measure(text, style);
}

cairo_surface_t* CairoPainter::surface() {
  DrawPieces();
  return surface_.get();
}

std::string CairoPainter::EncodePng() {
  if (in_pieces_) {
    PieceRows rows(pieces_, changes_);
    if (std::optional<std::string> indexed = EncodeIndexedPng(rows, &changes_)) {
      return *std::move(indexed);
    }
    DrawPieces();
  }
  if (std::optional<std::string> indexed = EncodeIndexedPng(surface_.get(), &changes_)) {
    return *std::move(indexed);
  }
  return chartkit::EncodePng(surface_.get());
}

}  // namespace chartkit
