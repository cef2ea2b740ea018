/*
 * Tests the PNG encoder and the Cairo painter together. Charts come out at the size of their
 * variant, and opaque colours survive exactly or within 2. Translucent pixels come back with
 * straight alpha, text lands where its alignment puts it, scaled shapes keep sharp edges, and bad
 * input throws. Each check decodes the PNG with libpng's simplified reader into RGBA and compares
 * it with known pixels or with the surface's own words.
 */
#include "chartkit/cairo_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/cairo_painter.h"

namespace chartkit {
namespace {

// PNG writes its chunk fields big-endian; each byte goes through unsigned char first, since a
// signed char would spread its sign into the high bits.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The PNG decoded by libpng into 8-bit RGBA.
std::vector<unsigned char> DecodeRgba(const std::string& png, int* width, int* height) {
  // The simplified reader starts from a zeroed png_image with only its version set, and on failure
  // leaves the reason in image.message.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    throw std::runtime_error(image.message);
  }
  // Asking for RGBA makes libpng expand palette and RGB files alike, so every test compares four
  // bytes a pixel, with alpha 255 where the file has none.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  // A null background and a row stride of 0 give plain rows of width times four bytes.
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
  // Heights cycle 1, 2, 3, 4, 0 across 49 bars, so the chart has bars of every height, empty ones
  // included.
  for (int x = 1; x <= 49; ++x) series.Add(x, x % 5);
  const struct {
    ChartVariant variant;
    uint32_t width;
    uint32_t height;
  } cases[] = {{{ChartShape::kWide, 1}, 956, 546},
               {{ChartShape::kWide, 2}, 1912, 1092},
               {{ChartShape::kNarrow, 1}, 360, 420},
               {{ChartShape::kNarrow, 3}, 1080, 1260}};
  // Each larger size is the same shape's size times the variant's number: 1912 is 2 × 956, and
  // 1080 is 3 × 360.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    std::string png = chart.RenderPng(c.variant);
    // The 8-byte signature comes first, then IHDR with its length at 8, type at 12, width at 16
    // and height at 20; 33 bytes cover the signature and that whole first chunk.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(png, 16), c.width);
    EXPECT_EQ(BigEndian32(png, 20), c.height);
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels = DecodeRgba(png, &width, &height);
    EXPECT_EQ(pixels[0], 0xFF);  // white background, opaque
    EXPECT_EQ(pixels[3], 0xFF);
  }
}

TEST(CairoPng, OpaqueSurfaceKeepsItsColours) {
  CairoPainter painter(3, 2);
  // The later rects cover the white ground at (1,0) and (2,1). Channel 0x12 is 18, which rounding
  // to a multiple of 4 would make 20, so an exact match shows that three colours keep the exact
  // palette.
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
  // Cairo stores this half-alpha orange premultiplied, with red near 0x80 and green near 0x40; the
  // encoder divides by alpha, e.g. (64 × 255 + 64) / 128 = 128, to get back about 0xFF and 0x80.
  cairo_set_source_rgba(cr.get(), 1.0, 0.5, 0.0, 0.5);
  cairo_rectangle(cr.get(), 0, 0, 1, 1);
  cairo_fill(cr.get());
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels = DecodeRgba(EncodePng(surface.get()), &width, &height);
  ASSERT_EQ(width, 2);
  EXPECT_EQ(pixels[0], 0xFF);
  // The tolerances allow for Cairo rounding alpha and the premultiplied green before the encoder
  // divides.
  EXPECT_NEAR(pixels[1], 0x80, 2);
  EXPECT_EQ(pixels[2], 0x00);
  EXPECT_NEAR(pixels[3], 0x80, 1);
  EXPECT_EQ(pixels[7], 0x00);  // untouched: fully transparent
}

TEST(CairoPng, SurfaceWithoutColourIsRejected) {
  // A8 holds only alpha, so the encoder refuses it before any encoding starts.
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_A8, 2, 2);
  EXPECT_THROW(EncodePng(surface.get()), std::runtime_error);
}

// The ink of dark text on white: its leftmost, rightmost, top and bottom pixel rows.
struct Ink {
  // Each bound starts past any pixel, so the first dark pixel sets all four; right stays -1 when
  // nothing is dark.
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

Ink InkOf(const std::string& png) {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels = DecodeRgba(png, &width, &height);
  Ink ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red below 0x80 counts as ink, which on a white ground keeps only the darker half of
      // anti-aliased edges.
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
    // The painter aligns by advance, not by ink, so the 3-pixel tolerance allows for the glyphs'
    // side bearings.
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
      // Middle puts the centre of the font's box on anchor y, so the capitals straddle it.
      EXPECT_LT(ink.top, anchor.y);
      EXPECT_GT(ink.bottom, anchor.y);
    }
    if (c.v == VAlign::kBottom) {
      EXPECT_LT(ink.bottom, anchor.y);
      // Bottom puts the box's lower edge, descent below the baseline, on anchor y, so the capitals
      // end above it and start within one box height.
      EXPECT_GT(ink.top, anchor.y - size.height);
    }
  }
}

// The colours of a surface's pixels, without the byte Cairo leaves unused, as RGBA bytes.
std::vector<unsigned char> OpaqueRgba(cairo_surface_t* surface) {
  // Flushing makes all pending drawing visible in the data before it is read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t word;
      // Each pixel is one native-endian word, so reading it whole finds red in bits 16 to 23 on
      // any byte order.
      std::memcpy(&word, data + y * stride + 4 * x, sizeof word);
      rgba.insert(rgba.end(),
                  {static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 8),
                   static_cast<unsigned char>(word), 0xFF});
    }
  }
  return rgba;
}

// A chart's few colours make a palette PNG, its many shades of anti-aliased text within 2 of
// their colour and its plain colours exact; a picture of more colours than even that leaves
// for a palette is written as RGB with its exact pixels.
TEST(CairoPng, PaletteWhereTheColoursFitNearlyElseExactRgb) {
  BarChart chart;
  BarSeries& series = chart.AddSeries(kGreen);
  // Two bar colours, the caption and the ground are the plain colours, and the caption's
  // anti-aliased edges add the shades.
  for (int x = 1; x <= 49; ++x) series.Add(x, x % 7, x % 3 ? kGreen : kRed);
  chart.set_bottom_title("Ziehungen: 1804");
  CairoPainter chart_painter(chart.width(), chart.height());
  chart.Draw(chart_painter);

  // Red and green step by 4 across 64 × 64 pixels, giving 4096 colours; rounding to multiples of 4
  // leaves them all distinct, still too many for a palette.
  CairoPainter gradient(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      gradient.FillRect({static_cast<double>(x), static_cast<double>(y), 1, 1},
                        {static_cast<uint8_t>(4 * x), static_cast<uint8_t>(4 * y), 7});
    }
  }
  const struct {
    const char* name;
    CairoPainter* painter;
    int colour_type;
    int tolerance;
  } cases[] = {{"chart", &chart_painter, 3, 2}, {"4096 colours", &gradient, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string png = c.painter->EncodePng();
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], c.colour_type);
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> decoded = DecodeRgba(png, &width, &height);
    const std::vector<unsigned char> drawn = OpaqueRgba(c.painter->surface());
    ASSERT_EQ(decoded.size(), drawn.size());
    int worst = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      worst = std::max(worst, std::abs(decoded[i] - drawn[i]));
      // The plain colours of ground, bars and caption stay as they are.
      if (i % 4 == 0 && drawn[i + 1] == 0x80 && (drawn[i] == 0 || drawn[i] == 0xFF)) {
        ASSERT_EQ(decoded[i + 1], 0x80);
      }
    }
    EXPECT_LE(worst, c.tolerance);
  }
}

// A picture for a screen of pixel ratio 3 is the same drawing with every layout pixel three
// picture pixels wide and high: whole-pixel shapes stay sharp.
TEST(CairoPainter, ScaleMultipliesEveryShapeAndKeepsItsEdgesSharp) {
  constexpr int kScale = 3;
  // At scale 3 the picture is 60 by 30, and the rect {2, 3, 4, 5} covers columns 6 to 17 and rows
  // 9 to 23.
  CairoPainter painter(20, 10, kScale);
  painter.FillRect({0, 0, 20, 10}, kWhite);
  painter.FillRect({2, 3, 4, 5}, kGreen);
  painter.StrokeLine({10, 4.5}, {15, 4.5}, 1, kRed);  // a crisp line on a pixel centre
  int width = 0;
  int height = 0;
  const std::vector<unsigned char> pixels = DecodeRgba(painter.EncodePng(), &width, &height);
  ASSERT_EQ(width, 20 * kScale);
  ASSERT_EQ(height, 10 * kScale);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &pixels[(y * width + x) * 4];
      const bool in_rect = x >= 6 && x < 18 && y >= 9 && y < 24;
      // A stroke of width 1 on y 4.5 covers rows 4 to 5, scaled to 12 to 14; Cairo's default butt
      // caps end it at x 10 and 15, so it covers columns 30 to 44.
      const bool in_line = x >= 30 && x < 45 && y >= 12 && y < 15;
      const Colour expected = in_rect ? kGreen : in_line ? kRed : kWhite;
      // Every pixel must match exactly, so any anti-aliased edge from a fractional position fails
      // here.
      ASSERT_EQ((Colour{p[0], p[1], p[2]}), expected) << x << "," << y;
    }
  }
}

TEST(CairoPainter, TextThatIsNotUtf8Throws) {
  CairoPainter painter(40, 20);
  // The bytes 0xFF and 0xFE never occur in UTF-8, so Cairo puts the context in error and the check
  // at the end of DrawText throws.
  EXPECT_THROW(painter.DrawText("\xFF\xFE", {1, 1}, {12, kBlack}), std::runtime_error);
}

}  // namespace
}  // namespace chartkit
