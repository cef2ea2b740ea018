/*
 * Checks the range of typed start values, the masking of clock values, and that tip seeds repeat
 * and differ.
 */
#include "generator/start_value.h"

#include <gtest/gtest.h>

#include <set>

TEST(StartValue, IsAWholeNumberFromZeroToTheLargestInt) {
  EXPECT_EQ(ParseStartValue(" 123456 "), 123456u);
  EXPECT_EQ(ParseStartValue("0"), 0u);
  EXPECT_EQ(ParseStartValue("2147483647"), kLargestStartValue);
  // Blank, negative, one past the largest, mixed and fractional texts are all refused.
  for (const char* none : {"", "  ", "-1", "2147483648", "12a", "1.5"}) {
    EXPECT_EQ(ParseStartValue(none), std::nullopt) << none;
  }
  EXPECT_EQ(StartValueOf(0xFFFFFFFFu), kLargestStartValue);
}

TEST(StartValue, TipSeedsDependOnlyOnStartValueAndTipNumberAndDiffer) {
  EXPECT_EQ(TipSeed(42, 3), TipSeed(42, 3));
  std::set<uint32_t> seeds;
  for (uint32_t start = 0; start < 50; ++start) {
    for (int number = 1; number <= 48; ++number) seeds.insert(TipSeed(start, number));
  }
  // All 2400 pairs of start value and tip number give distinct seeds.
  EXPECT_EQ(seeds.size(), 50u * 48u);
}
