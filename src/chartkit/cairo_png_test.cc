#include "chartkit/cairo_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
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

}  // namespace
}  // namespace chartkit
