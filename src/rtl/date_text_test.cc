/*
 * Checks the four date texts against known day counts, that each formatted text parses back to its
 * whole day, and that both parsers reject every text that is not in their exact form or is not a
 * real date.
 */
#include "rtl/date_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rtl {
namespace {

struct DateTexts {
  double day_count;
  const char* short_weekday;
  const char* weekday;
  const char* date;
  const char* iso;
};

// 41174.75 carries a time of day and gives the same texts as 41174. The two ends of the supported
// range show that years 1 and 9999 are written with four digits.
constexpr DateTexts kDateTexts[] = {
    {41174, "Sa 22.09.12", "Sa 22.09.2012", "22.09.2012", "2012-09-22"},
    {41174.75, "Sa 22.09.12", "Sa 22.09.2012", "22.09.2012", "2012-09-22"},
    {20371, "So 09.10.55", "So 09.10.1955", "09.10.1955", "1955-10-09"},
    {41169, "Mo 17.09.12", "Mo 17.09.2012", "17.09.2012", "2012-09-17"},
    {41170, "Di 18.09.12", "Di 18.09.2012", "18.09.2012", "2012-09-18"},
    {41171, "Mi 19.09.12", "Mi 19.09.2012", "19.09.2012", "2012-09-19"},
    {41172, "Do 20.09.12", "Do 20.09.2012", "20.09.2012", "2012-09-20"},
    {41173, "Fr 21.09.12", "Fr 21.09.2012", "21.09.2012", "2012-09-21"},
    {36526, "Sa 01.01.00", "Sa 01.01.2000", "01.01.2000", "2000-01-01"},
    {38353, "Sa 01.01.05", "Sa 01.01.2005", "01.01.2005", "2005-01-01"},
    {-693593, "Mo 01.01.01", "Mo 01.01.0001", "01.01.0001", "0001-01-01"},
    {2958465, "Fr 31.12.99", "Fr 31.12.9999", "31.12.9999", "9999-12-31"},
};

TEST(DateText, FormatsWithGermanWeekdayNames) {
  for (const DateTexts& texts : kDateTexts) {
    SCOPED_TRACE(texts.iso);
    EXPECT_EQ(FormatShortWeekdayDate(texts.day_count), texts.short_weekday);
    EXPECT_EQ(FormatWeekdayDate(texts.day_count), texts.weekday);
    EXPECT_EQ(FormatDate(texts.day_count), texts.date);
    EXPECT_EQ(FormatIsoDate(texts.day_count), texts.iso);
  }
}

TEST(DateText, FormattedDatesParseBack) {
  for (const DateTexts& texts : kDateTexts) {
    // The cast drops the time of day. Every count in the table is either positive or whole, so
    // this agrees with the floor that the parsers' day counts come from.
    const double whole_day = static_cast<int>(texts.day_count);
    EXPECT_EQ(ParseDate(texts.date), whole_day) << texts.date;
    EXPECT_EQ(ParseIsoDate(texts.iso), whole_day) << texts.iso;
  }
}

struct ParseCase {
  const char* text;
  std::optional<double> day_count;
};

TEST(DateText, ParseDateAcceptsOnlyRealDatesInItsExactForm) {
  // 29.02.2012 passes as a leap day, while 29.02.2013 and 31.04.2012 fail the calendar check. The
  // short, padded, signed and wrongly separated forms fail on length, separator or digit before
  // any date is built.
  const ParseCase kCases[] = {
      {"29.02.2012", 40968},         {"04.05.2013", 41398},         {"29.02.2013", std::nullopt},
      {"31.04.2012", std::nullopt},  {"00.01.2012", std::nullopt},  {"01.13.2012", std::nullopt},
      {"01.01.0000", std::nullopt},  {"2.9.2012", std::nullopt},    {"22.09.12", std::nullopt},
      {" 22.09.2012", std::nullopt}, {"22.09.2012 ", std::nullopt}, {"22-09-2012", std::nullopt},
      {"22.09.20x2", std::nullopt},  {"+2.09.2012", std::nullopt},  {"", std::nullopt},
      {"2012-09-22", std::nullopt},
  };
  for (const ParseCase& c : kCases) EXPECT_EQ(ParseDate(c.text), c.day_count) << c.text;
}

TEST(DateText, ParseIsoDateAcceptsOnlyRealDatesInItsExactForm) {
  // 1899-12-30 is day 0. "-012-09-22" has the right length and separators, but its "-" makes the
  // year -1, which no date accepts.
  const ParseCase kCases[] = {
      {"2012-02-29", 40968},           {"1899-12-30", 0},
      {"2013-02-29", std::nullopt},    {"2012-09-31", std::nullopt},
      {"2012-00-01", std::nullopt},    {"0000-01-01", std::nullopt},
      {"2012-9-22", std::nullopt},     {"12-09-22", std::nullopt},
      {"2012-09-22T00", std::nullopt}, {"2012/09/22", std::nullopt},
      {"-012-09-22", std::nullopt},    {"", std::nullopt},
      {"22.09.2012", std::nullopt},
  };
  for (const ParseCase& c : kCases) EXPECT_EQ(ParseIsoDate(c.text), c.day_count) << c.text;
}

}  // namespace
}  // namespace rtl
