/*
 * Checks ParseWholeNumber with one table of texts and expected results. The table covers blanks,
 * signs, leading zeros and both int32 bounds with the values just past them. It also lists texts
 * that must give nullopt: empty, a lone sign, two signs, inner blanks, trailing or leading
 * letters, hex, exponent and decimal forms, and a leading newline.
 */
#include "rtl/whole_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace rtl {
namespace {

TEST(WholeNumber, ReadsSignedDigitsBetweenBlanksOnly) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
  constexpr Case kCases[] = {
      {"0", 0},
      {"81", 81},
      {"007", 7},
      {"+5", 5},
      {"-5", -5},
      {"-0", 0},
      {"  12\t", 12},
      {"\t-3 ", -3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"000000000000000000000042", 42},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"12a", std::nullopt},
      {"a12", std::nullopt},
      {"0x10", std::nullopt},
      {"$10", std::nullopt},
      {"1e3", std::nullopt},
      {"1.0", std::nullopt},
      {"1,0", std::nullopt},
      {"\n1", std::nullopt},
  };
  // The text is printed in quotes so that a failing blank case is visible.
  for (const Case& c : kCases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace rtl
