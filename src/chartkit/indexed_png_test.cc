#include "chartkit/indexed_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/cairo_png.h"

namespace chartkit {
namespace {

// The PNG decoded by libpng into 8-bit RGB, and its colour type.
std::vector<unsigned char> DecodeRgb(const std::string& png, int* colour_type) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    throw std::runtime_error(image.message);
  }
  *colour_type = static_cast<unsigned char>(png[25]);
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  return pixels;
}

// The surface's pixels as 8-bit RGB.
std::vector<unsigned char> SurfaceRgb(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  std::vector<unsigned char> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel,
                  cairo_image_surface_get_data(surface) +
                      y * cairo_image_surface_get_stride(surface) + 4 * x,
                  sizeof pixel);
      rgb.insert(rgb.end(),
                 {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                  static_cast<unsigned char>(pixel)});
    }
  }
  return rgb;
}

int LargestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int largest = a.size() == b.size() ? 0 : 256;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    largest = std::max(largest, std::abs(a[i] - b[i]));
  }
  return largest;
}

// A surface of `count` greys side by side, 0, 1, 2, ... (count at most 256), or of every
// colour of a red-green ramp when `count` is larger.
SurfacePtr Shades(int count) {
  SurfacePtr surface = MakeImageSurface(CAIRO_FORMAT_RGB24, 256, 300);
  const int stride = cairo_image_surface_get_stride(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 256; ++x) {
      const uint32_t grey = static_cast<uint32_t>(x % count);
      const uint32_t pixel = count <= 256 ? grey << 16 | grey << 8 | grey
                                          : static_cast<uint32_t>(x) << 16 | (y % 256) << 8;
      std::memcpy(data + y * stride + 4 * x, &pixel, sizeof pixel);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

struct ShadesCase {
  int count;
  int colour_type;  // 3 palette, 2 RGB
  int largest_difference;
};

class IndexedPng : public ::testing::TestWithParam<ShadesCase> {};

TEST_P(IndexedPng, KeepsColoursExactOrNearOrLeavesThePictureToRgb) {
  const ShadesCase& c = GetParam();
  const SurfacePtr surface = Shades(c.count);
  int colour_type = 0;
  const std::vector<unsigned char> decoded = DecodeRgb(EncodePng(surface.get()), &colour_type);
  EXPECT_EQ(colour_type, c.colour_type);
  EXPECT_EQ(LargestDifference(decoded, SurfaceRgb(surface.get())), c.largest_difference);
}

INSTANTIATE_TEST_SUITE_P(Shades, IndexedPng,
                         ::testing::Values(ShadesCase{256, 3, 0},     // fits exactly
                                           ShadesCase{1000, 2, 0}));  // too many even near

TEST(IndexedPng, ChartWithManyTextShadesKeepsItsBarColoursAndIsWithinTwoElsewhere) {
  BarChart chart;
  BarSeries& series = chart.AddSeries(kGreen);
  for (int n = 1; n <= 49; ++n) series.Add(n, 550 + (n * 37) % 130, n % 3 ? kGreen : kRed);
  chart.set_bottom_title("Ziehungsverteilung     Ziehungen: 5040    Quersumme: 150");
  CairoPainter painter(chart.width(), chart.height());
  chart.Draw(painter);
  const std::optional<std::string> png = EncodeIndexedPng(painter.surface());
  ASSERT_TRUE(png);
  int colour_type = 0;
  const std::vector<unsigned char> decoded = DecodeRgb(*png, &colour_type);
  EXPECT_EQ(colour_type, 3);
  EXPECT_LE(LargestDifference(decoded, SurfaceRgb(painter.surface())), 2);
  // The bars keep their exact colours.
  int green = 0;
  for (size_t i = 0; i + 2 < decoded.size(); i += 3) {
    green += decoded[i] == kGreen.r && decoded[i + 1] == kGreen.g && decoded[i + 2] == kGreen.b;
  }
  EXPECT_GT(green, 10000);
}

}  // namespace
}  // namespace chartkit
