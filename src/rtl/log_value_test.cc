#include "rtl/log_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogValue, ControlCharactersCannotStartALineOrMoveTheCursor) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"GET /Kugelwerk/ HTTP/1.1", "GET /Kugelwerk/ HTTP/1.1"},
      {"x\r\nSitzung deadbeef beendet", "x\\r\\nSitzung deadbeef beendet"},
      {"\x1b[2J\x1b[31mrot", "\\x1b[2J\\x1b[31mrot"},
      {"a\tb\x7f\x01", "a\\tb\\x7f\\x01"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"a\\nb", "a\\\\nb"},  // a written escape stays told apart from a real one
      {"Zahlen für Größe €", "Zahlen für Größe €"},
      {"\xc2\x9b"
       "31m",
       "\\u009b31m"},                                  // the C1 form of the escape
      {"\xff\xc3(\xe2\x82", "\\xff\\xc3(\\xe2\\x82"},  // no UTF-8
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},             // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::LogValue(c.in), c.out) << c.in;
}

TEST(LogValue, LongValuesAreCutAtACharacterBoundary) {
  EXPECT_EQ(rtl::LogValue(std::string(16106, 'x')), std::string(300, 'x') + "…");
  EXPECT_EQ(rtl::LogValue(std::string(300, 'x')), std::string(300, 'x'));
  // "ä" is two bytes: the cut never splits it, nor an escape.
  EXPECT_EQ(rtl::LogValue("abcä", 4), "abc…");
  EXPECT_EQ(rtl::LogValue("ab\ncd", 3), "ab…");
}

}  // namespace
