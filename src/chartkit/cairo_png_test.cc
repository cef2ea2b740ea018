#include "chartkit/cairo_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/bar_chart.h"

namespace chartkit {
namespace {

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The PNG decoded by libpng into 8-bit RGBA.
std::vector<unsigned char> DecodeRgba(const std::string& png, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    throw std::runtime_error(image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  *width = image.width;
  *height = image.height;
  return pixels;
}

TEST(CairoPng, ChartRendersAsAPngOfTheChartsSize) {
  BarChart chart;
  BarSeries& series = chart.AddSeries(kGreen);
  for (int x = 1; x <= 49; ++x) series.Add(x, x % 5);
  std::string png = chart.RenderPng();

  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian32(png, 16), 956u);
  EXPECT_EQ(BigEndian32(png, 20), 546u);
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels = DecodeRgba(png, &width, &height);
  EXPECT_EQ(width, 956);
  EXPECT_EQ(height, 546);
  EXPECT_EQ(pixels[0], 0xFF);  // white background, opaque
  EXPECT_EQ(pixels[3], 0xFF);
}

TEST(CairoPng, OpaqueSurfaceKeepsItsColours) {
  CairoPainter painter(3, 2);
  painter.FillRect({0, 0, 3, 2}, kWhite);
  painter.FillRect({1, 0, 1, 1}, Colour{0x12, 0x34, 0x56});
  painter.FillRect({2, 1, 1, 1}, kRed);
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels = DecodeRgba(painter.EncodePng(), &width, &height);
  ASSERT_EQ(width, 3);
  ASSERT_EQ(height, 2);
  auto pixel = [&](int x, int y) {
    const unsigned char* p = &pixels[(y * width + x) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(pixel(1, 0), (std::vector<int>{0x12, 0x34, 0x56, 0xFF}));
  EXPECT_EQ(pixel(2, 1), (std::vector<int>{0xFF, 0x00, 0x00, 0xFF}));
}

TEST(CairoPng, TranslucentPixelsAreStoredWithStraightAlpha) {
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_ARGB32, 2, 1);
  ContextPtr cr(cairo_create(surface.get()));
  cairo_set_source_rgba(cr.get(), 1.0, 0.5, 0.0, 0.5);
  cairo_rectangle(cr.get(), 0, 0, 1, 1);
  cairo_fill(cr.get());
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels = DecodeRgba(EncodePng(surface.get()), &width, &height);
  ASSERT_EQ(width, 2);
  EXPECT_EQ(pixels[0], 0xFF);
  EXPECT_NEAR(pixels[1], 0x80, 2);
  EXPECT_EQ(pixels[2], 0x00);
  EXPECT_NEAR(pixels[3], 0x80, 1);
  EXPECT_EQ(pixels[7], 0x00);  // untouched: fully transparent
}

TEST(CairoPng, SurfaceWithoutColourIsRejected) {
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_A8, 2, 2);
  EXPECT_THROW(EncodePng(surface.get()), std::runtime_error);
}

// The ink of dark text on white: its leftmost, rightmost, top and bottom pixel rows.
struct Ink {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

Ink InkOf(const std::string& png) {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels = DecodeRgba(png, &width, &height);
  Ink ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels[(y * width + x) * 4] < 0x80) {
        ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
               std::max(ink.bottom, y)};
      }
    }
  }
  return ink;
}

TEST(CairoPng, TextSitsOnItsAnchorAsAligned) {
  const struct {
    HAlign h;
    VAlign v;
  } cases[] = {{HAlign::kLeft, VAlign::kTop},
               {HAlign::kCentre, VAlign::kMiddle},
               {HAlign::kRight, VAlign::kBottom}};
  const Point anchor{100, 50};
  for (const auto& c : cases) {
    CairoPainter painter(200, 100);
    painter.FillRect({0, 0, 200, 100}, kWhite);
    TextStyle style{20, kBlack, false, c.h, c.v};
    painter.DrawText("HH", anchor, style);
    TextSize size = painter.MeasureText("HH", style);
    Ink ink = InkOf(painter.EncodePng());

    ASSERT_GE(ink.right, ink.left);
    double aligned_edge = c.h == HAlign::kLeft    ? ink.left
                          : c.h == HAlign::kRight ? ink.right
                                                  : (ink.left + ink.right) / 2.0;
    EXPECT_NEAR(aligned_edge, anchor.x, 3);
    // Capitals fill the font's box apart from the room for accents and descenders.
    if (c.v == VAlign::kTop) {
      EXPECT_GT(ink.top, anchor.y);
      EXPECT_LT(ink.bottom, anchor.y + size.height);
    }
    if (c.v == VAlign::kMiddle) {
      EXPECT_LT(ink.top, anchor.y);
      EXPECT_GT(ink.bottom, anchor.y);
    }
    if (c.v == VAlign::kBottom) {
      EXPECT_LT(ink.bottom, anchor.y);
      EXPECT_GT(ink.top, anchor.y - size.height);
    }
  }
}

// The 32-bit words of a surface, the byte Cairo leaves unused included.
std::vector<uint32_t> Words(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<uint32_t> words(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::memcpy(&words[static_cast<size_t>(y) * width], data + y * stride, 4 * width);
  }
  return words;
}

// Shapes the painter writes into the pixels itself, and some it leaves to Cairo: each must
// come out as Cairo draws it.
TEST(CairoPainter, ShapesComeOutAsCairoDrawsThem) {
  struct Shape {
    const char* name;
    bool line;
    double x0, y0, x1, y1;  // a rectangle's corners, or a line's ends
    double line_width;
  };
  const Shape shapes[] = {
      {"whole-pixel rectangle", false, 3, 4, 40, 30, 0},
      {"rectangle with its corners swapped", false, 40, 30, 3, 4, 0},
      {"rectangle partly outside", false, -10, 50, 20, 90, 0},
      {"rectangle on half pixels", false, 10.5, 10.5, 30.25, 20.75, 0},
      {"level line on a pixel centre", true, 5, 20.5, 55, 20.5, 1},
      {"upright line on a pixel centre", true, 30.5, 2, 30.5, 60, 1},
      {"level line on a pixel edge", true, 5, 20, 55, 20, 1},
      {"thick upright line", true, 12, 5, 12, 50, 2},
      {"slanted line", true, 3, 3, 60, 50, 1},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    CairoPainter painter(64, 64);
    painter.FillRect({0, 0, 64, 64}, kWhite);
    SurfacePtr expected = MakeImageSurface(CAIRO_FORMAT_RGB24, 64, 64);
    ContextPtr cr(cairo_create(expected.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0x80 / 255.0, 0);
    if (shape.line) {
      painter.StrokeLine({shape.x0, shape.y0}, {shape.x1, shape.y1}, shape.line_width, kGreen);
      cairo_set_line_width(cr.get(), shape.line_width);
      cairo_move_to(cr.get(), shape.x0, shape.y0);
      cairo_line_to(cr.get(), shape.x1, shape.y1);
      cairo_stroke(cr.get());
    } else {
      const Rect rect{shape.x0, shape.y0, shape.x1 - shape.x0, shape.y1 - shape.y0};
      painter.FillRect(rect, kGreen);
      cairo_rectangle(cr.get(), rect.left, rect.top, rect.width, rect.height);
      cairo_fill(cr.get());
    }
    EXPECT_EQ(Words(painter.surface()), Words(expected.get()));
  }
}

// The painter's encoding reads only the pixels it knows may differ from the row above; had
// it missed one, its picture would differ from that of the encoding that reads them all.
TEST(CairoPainter, PngFromItsRowChangesIsThePngOfAllPixels) {
  CairoPainter painter(300, 200);
  auto scene = [&](double shift) {
    painter.FillRect({0, 0, 300, 200}, kWhite);
    // Bars ending at different heights, in the open: the row below each must be read.
    for (int bar = 0; bar < 12; ++bar) {
      painter.FillRect({20.0 + 20 * bar, 40.0 + 7 * bar + shift, 12, 100 - 2 * bar - shift},
                       bar % 2 ? kRed : kGreen);
    }
    painter.StrokeLine({10, 150.5}, {290, 150.5}, 1, kBlack);
    painter.StrokeLine({10, 10}, {60, 30 - shift}, 1.5, kNavy);
    painter.FillRect({50.3, 60.6, 40.2, 10.1}, kNavy);
    const TextStyle style{12.5, kBlack, false, HAlign::kCentre, VAlign::kMiddle};
    painter.DrawText("über 123 Balken", {100.3 + shift, 50.7}, style);
    painter.DrawText("Ziehungen: 1804", {150.6, 190.2 - shift}, {19, kNavy});
    painter.DrawText("fett", {7.25, 3.5}, {11, kRed, true});
  };
  // A second picture on the same surface, as a thread draws one chart after another.
  for (double shift : {0.0, 13.0}) {
    SCOPED_TRACE(shift);
    scene(shift);
    const std::string png = painter.EncodePng();
    EXPECT_EQ(png, EncodePng(painter.surface()));
  }
}

// A chart's shapes and labels are kept as pieces, and the encoding builds the rows that
// change from them; the pieces drawn into the image give the same picture.
TEST(CairoPainter, PngFromPiecesIsThePngOfThePiecesDrawn) {
  CairoPainter painter(300, 130);
  const TextStyle label{12, kBlack, false, HAlign::kCentre, VAlign::kTop};
  auto scene = [&](int shift) {
    painter.FillRect({0, 0, 300, 130}, kWhite);
    painter.StrokeLine({34, 20.5 + shift}, {290, 20.5 + shift}, 1, {0xDD, 0xDD, 0xDD});
    painter.DrawText("250", {30, 20.5 + shift},
                     {12, kBlack, false, HAlign::kRight, VAlign::kMiddle});
    // Bars ending at different heights, some in the same rows, most over the grid line.
    for (int bar = 0; bar < 20; ++bar) {
      const double top = 15.0 + (bar * 7 + shift) % 60;
      painter.FillRect({35.0 + 12 * bar, top, 9, 90 - top}, bar % 3 ? kGreen : kRed);
    }
    // Labels so close that each one's margin reaches into its neighbour's, and one on a bar.
    for (int n = 8; n < 22; ++n) {
      painter.DrawText(std::to_string(n), {39.5 + 18 * (n - 8), 95}, label);
    }
    painter.FillRect({150, 40, 30, 50}, kGreen);
    painter.DrawText("1", {165, 60 + shift / 2.0}, {11, kWhite, false, HAlign::kCentre});
    painter.DrawText("Ziehungen: 1804", {60.5, 110.25}, {9, kNavy});
  };
  for (int shift : {0, 11}) {
    SCOPED_TRACE(shift);
    scene(shift);
    const std::string png = painter.EncodePng();
    EXPECT_EQ(png, EncodePng(painter.surface()));
  }
}

// Coordinates that are no number come from a broken scale, not from a chart as drawn; the
// painter then takes every pixel as possibly changed.
TEST(CairoPainter, ShapeAtNoNumberLeavesThePngOfAllPixels) {
  const double nan = std::nan("");
  CairoPainter painter(40, 30);
  painter.FillRect({0, 0, 40, 30}, kWhite);
  painter.FillRect({5, 5, 10, 20}, kGreen);
  painter.StrokeLine({nan, 3}, {30, 17.5}, 1, kRed);
  painter.DrawText("1", {nan, 4}, {12, kBlack});
  EXPECT_EQ(painter.EncodePng(), EncodePng(painter.surface()));
}

// The colours of a surface's pixels, without the byte Cairo leaves unused.
std::vector<uint32_t> Colours(cairo_surface_t* surface) {
  std::vector<uint32_t> words = Words(surface);
  for (uint32_t& word : words) word &= 0xFFFFFF;
  return words;
}

// The painter copies a label it drew before where the same label lands on the same ground
// again, and draws it anew elsewhere: either way the pixels are those of Cairo's own text
// drawing, left-aligned with the top of the font's box on the anchor.
TEST(CairoPainter, LabelsComeOutAsCairoDrawsThem) {
  struct Label {
    const char* text;
    Point anchor;
    TextStyle style;
  };
  const Label labels[] = {
      {"250", {10.25, 10.5}, {12, kBlack}},
      {"250", {40.25, 30.5}, {12, kBlack}},    // the same label on other pixels
      {"250", {10.75, 50.125}, {12, kBlack}},  // at another place within a pixel
      {"Zahlen", {20.5, 70}, {11, kRed, true}},
      {"1", {120.5, 40.5}, {12, kWhite}},  // on the bar
      {"1", {130.5, 60.5}, {12, kWhite}},
      {"Ziehungen: 1804", {3.3, 90.6}, {19, kNavy}},  // reaches onto the bar
      {"Häufigkeit", {150, 100}, {12, kBlack}},       // reaches beyond the picture
  };
  constexpr int kSize = 200;
  CairoPainter painter(kSize, kSize / 2 + 20);
  SurfacePtr expected = MakeImageSurface(CAIRO_FORMAT_RGB24, kSize, kSize / 2 + 20);
  ContextPtr cr(cairo_create(expected.get()));
  for (int picture = 0; picture < 2; ++picture) {
    painter.FillRect({0, 0, kSize, kSize}, kWhite);
    painter.FillRect({100, 0, 60, kSize}, kGreen);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0x80 / 255.0, 0);
    cairo_rectangle(cr.get(), 100, 0, 60, kSize);
    cairo_fill(cr.get());
    for (const Label& label : labels) {
      painter.DrawText(label.text, label.anchor, label.style);
      cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                             label.style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr.get(), label.style.size);
      cairo_font_extents_t font;
      cairo_font_extents(cr.get(), &font);
      const Colour colour = label.style.colour;
      cairo_set_source_rgb(cr.get(), colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
      cairo_move_to(cr.get(), label.anchor.x, label.anchor.y + font.ascent);
      cairo_show_text(cr.get(), label.text);
    }
    // The second picture finds every label kept.
    EXPECT_EQ(Colours(painter.surface()), Colours(expected.get())) << "picture " << picture;
  }
}

}  // namespace
}  // namespace chartkit
