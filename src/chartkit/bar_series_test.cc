/*
 * Checks that a series orders its points by x whatever the order of adding, keeps each point's own
 * colour, and bounds-checks YValue.
 */
#include "chartkit/bar_series.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace chartkit {
namespace {

TEST(BarSeries, ValueIndexesFollowAscendingXWhateverTheOrderOfAdding) {
  BarSeries series(kGreen);
  series.Add(3, 30);
  series.Add(1, 10, kRed);
  series.Add(2, 20);
  series.Add(2, 21);  // after the point of equal x

  ASSERT_EQ(series.Count(), 4u);
  EXPECT_EQ(series.YValue(0), 10);
  EXPECT_EQ(series.YValue(1), 20);
  EXPECT_EQ(series.YValue(2), 21);
  EXPECT_EQ(series.YValue(3), 30);
  // The red point sorts first, and the two-argument Add gives the others the series colour.
  EXPECT_EQ(series.points()[0].colour, kRed);
  EXPECT_EQ(series.points()[1].colour, kGreen);
}

TEST(BarSeries, YValuePastTheEndThrows) {
  BarSeries series(kGreen);
  series.Add(1, 1);
  series.Clear();
  EXPECT_EQ(series.Count(), 0u);
  EXPECT_THROW(series.YValue(0), std::out_of_range);
}

}  // namespace
}  // namespace chartkit
