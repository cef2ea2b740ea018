/*
 * Checks RoundHalfEven against a table of exact halves, plain roundings, large values and values
 * just beside a half, where the double decides. It also checks that the sign of a zero result is
 * kept, and that infinities and NaN pass through unchanged.
 */
#include "rtl/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rtl {
namespace {

TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double rounded;
  };
  // 41174 + 11/24 is about 41174.458 and rounds down, while 41174 + 13/24 is about 41174.542 and
  // rounds up.
  constexpr Case kCases[] = {
      {148.5, 148},
      {149.5, 150},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-1.5, -2},
      {-2.5, -2},
      {41174.5, 41174},
      {41175.5, 41176},
      {148.4, 148},
      {148.6, 149},
      {-148.6, -149},
      {7, 7},
      {1e300, 1e300},
      // Just beside a half, the double decides, not its decimal look.
      {2.4999999999999996, 2},
      {2.5000000000000004, 3},
      {0.49999999999999994, 0},
      // 22.09.2012 at 11:00 and at 13:00.
      {41174 + 11.0 / 24, 41174},
      {41174 + 13.0 / 24, 41175},
  };
  // EXPECT_EQ compares doubles exactly, and -0 equals 0 there, so the sign is tested separately
  // below.
  for (const Case& c : kCases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, ZeroKeepsTheSignOfTheValue) {
  // signbit tells -0.0 from 0.0, which compare equal.
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5)));
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.3)));
  EXPECT_FALSE(std::signbit(RoundHalfEven(0.5)));
}

TEST(RoundHalfEven, NonFiniteValuesPassThrough) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RoundHalfEven(kInfinity), kInfinity);
  EXPECT_EQ(RoundHalfEven(-kInfinity), -kInfinity);
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace rtl
