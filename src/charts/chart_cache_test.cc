/*
 * These tests cover byte-bounded eviction of the least recently used entry, the drop on a new
 * draw-file version, that the kind and window are part of the key, and that each PNG variant takes
 * a slot of its own beside its chart.
 */
#include "charts/chart_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Only `from` and `history` vary, while the kind and `to` stay fixed.
ChartKey Key(double from, uint64_t history = 7) {
  return {ChartKind::kPairs, from, 43000, history};
}

// The chart is null, so Bytes counts only the struct, the strings and the one row, and
// `caption_bytes` sets the size.
std::shared_ptr<const ChartPicture> Picture(std::size_t caption_bytes) {
  return std::make_shared<const ChartPicture>(
      ChartPicture{nullptr, "k", std::string(caption_bytes, 'p'), {{"1", "2"}}});
}

TEST(ChartCache, KeepsWithinItsBytesDroppingTheLeastRecentlyUsed) {
  // The size of one picture is measured exactly, so a capacity of 3 × one holds exactly three
  // pictures.
  const std::size_t one = Picture(1000)->Bytes();
  ChartCache cache(3 * one);
  cache.Insert(Key(1), Picture(1000));
  cache.Insert(Key(2), Picture(1000));
  cache.Insert(Key(3), Picture(1000));
  ASSERT_NE(cache.Find(Key(1)), nullptr);  // now the most recently used
  // After Find(Key(1)) the order is 1, 3, 2, so adding 4 evicts 2 from the back.
  cache.Insert(Key(4), Picture(1000));
  EXPECT_EQ(cache.Find(Key(2)), nullptr);
  for (double kept : {1, 3, 4}) EXPECT_NE(cache.Find(Key(kept)), nullptr) << kept;
  EXPECT_EQ(cache.bytes(), 3 * one);
  // A picture larger than the whole cache is not kept and drives nothing out.
  cache.Insert(Key(5), Picture(4 * one));
  EXPECT_EQ(cache.Find(Key(5)), nullptr);
  EXPECT_EQ(cache.size(), 3u);
}

TEST(ChartCache, NewDrawFileVersionDropsEveryPictureOfTheOld) {
  ChartCache cache(1 << 20);
  cache.Insert(Key(1, 7), Picture(10));
  cache.Insert(Key(2, 7), Picture(10));
  // A lookup with version 8 clears both version-7 entries even though it finds nothing.
  EXPECT_EQ(cache.Find(Key(1, 8)), nullptr);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
  cache.Insert(Key(1, 8), Picture(10));
  EXPECT_NE(cache.Find(Key(1, 8)), nullptr);
}

TEST(ChartCache, OtherKindOrWindowIsAnotherPicture) {
  ChartCache cache(1 << 20);
  cache.Insert(Key(1), Picture(10));
  EXPECT_EQ(cache.Find({ChartKind::kRunsOfThree, 1, 43000, 7}), nullptr);
  EXPECT_EQ(cache.Find({ChartKind::kPairs, 1, 43001, 7}), nullptr);
  EXPECT_NE(cache.Find({ChartKind::kPairs, 1, 43000, 7}), nullptr);
}

// Each variant of a chart is a picture of its own in the cache, beside the chart, and goes
// with the chart's draw file.
TEST(ChartCache, EveryVariantIsAPictureOfItsOwnBesideItsChart) {
  using chartkit::ChartShape;
  ChartCache cache(1 << 20);
  cache.Insert(Key(1), Picture(10));
  const chartkit::ChartVariant variants[] = {
      {ChartShape::kWide, 1}, {ChartShape::kWide, 2}, {ChartShape::kNarrow, 3}};
  for (const chartkit::ChartVariant& variant : variants) {
    EXPECT_EQ(cache.FindPng(Key(1), variant), nullptr);
    cache.InsertPng(Key(1), variant,
                    std::make_shared<const std::string>(std::to_string(variant.scale)));
  }
  EXPECT_EQ(*cache.FindPng(Key(1), {ChartShape::kWide, 2}), "2");
  EXPECT_EQ(*cache.FindPng(Key(1), {ChartShape::kNarrow, 3}), "3");
  EXPECT_EQ(cache.FindPng(Key(1), {ChartShape::kNarrow, 1}), nullptr);
  EXPECT_EQ(cache.FindPng(Key(2), {ChartShape::kWide, 1}), nullptr);
  EXPECT_NE(cache.Find(Key(1)), nullptr);
  // The count is the chart plus its three PNGs.
  EXPECT_EQ(cache.size(), 4u);
  // A new version drops the chart and all its variants together.
  EXPECT_EQ(cache.FindPng(Key(1, 8), {ChartShape::kWide, 1}), nullptr);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
