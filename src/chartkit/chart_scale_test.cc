/*
 * Checks NiceStep against a table, where zero and negative values give 1, and checks that labels
 * drop float noise and never show a negative zero.
 */
#include "chartkit/chart_scale.h"

#include <gtest/gtest.h>

namespace chartkit {
namespace {

TEST(ChartScale, NiceStepIsTheNextOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double value;
    double step;
  } cases[] = {{1, 1},     {1.01, 2},  {3, 5},       {7, 10}, {100, 100},
               {0.3, 0.5}, {0.1, 0.1}, {1e-3, 1e-3}, {0, 1},  {-4, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceStep(c.value), c.step) << c.value;
}

TEST(ChartScale, LabelsShowTheStepsDigitsAndNoNegativeZero) {
  // A step of 0.2 needs one decimal, so the noise after 0.6 is rounded away.
  EXPECT_EQ(FormatFixed(0.6000000000000001, DecimalsFor(0.2)), "0.6");
  EXPECT_EQ(FormatFixed(-0.0001, DecimalsFor(1)), "0");
  EXPECT_EQ(FormatFixed(-0.0, DecimalsFor(0.5)), "0.0");
  EXPECT_EQ(FormatFixed(279, DecimalsFor(10)), "279");
  EXPECT_EQ(FormatShortest(7.5), "7.5");
  EXPECT_EQ(FormatShortest(12), "12");
}

}  // namespace
}  // namespace chartkit
