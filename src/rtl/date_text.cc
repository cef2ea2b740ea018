/*
 * Writes day counts as the page's German date texts and reads two exact date forms back, both
 * through day_count's civil-date conversions. Formatting splits the count into year, month and
 * day, pads each with Padded and, where asked, puts the short weekday name in front. Parsing
 * checks the length and the separators first, reads each field with Digits and leaves the range
 * and calendar checks to DayCountFromCivil, whose std::out_of_range becomes nullopt.
 */
#include "rtl/date_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

#include "rtl/day_count.h"

namespace rtl {
namespace {

// Indexed by DayOfWeek, which counts from Sunday as 0, so "So" must stay first.
constexpr std::array<const char*, 7> kShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

// The value of `length` ASCII digits at `pos`, or -1 when any of them is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t length) {
  int value = 0;
  for (char c : text.substr(pos, length)) {
    // A sign or a blank also gives -1, so "+2.09.2012" fails even though its length is right.
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Digits() marks a non-digit with -1, which no calendar date accepts.
std::optional<double> ToDayCount(int year, int month, int day) {
  try {
    return DayCountFromCivil({year, month, day});
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

// As printf's "%0*d" writes it, without printf's cost: a calendar writes 42 dates.
std::string Padded(int value, int width) {
  std::array<char, 16> digits{};
  // Widened before it is negated, so that the smallest int does not overflow.
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
  const int count = static_cast<int>(end - digits.data());
  const int sign = value < 0 ? 1 : 0;
  std::string text(static_cast<std::size_t>(sign), '-');
  // The zeros go after the sign: -5 at width 4 gives "-005". A value wider than `width` is written
  // whole.
  text.append(static_cast<std::size_t>(std::max(0, width - sign - count)), '0');
  text.append(digits.data(), static_cast<std::size_t>(count));
  return text;
}

std::string WeekdayName(double day_count) { return kShortDayNames[DayOfWeek(day_count)]; }

}  // namespace

std::string FormatShortWeekdayDate(double day_count) {
  const CivilDate date = CivilFromDayCount(day_count);
  // 2012 % 100 gives 12, and 2000 gives 0, which is written "00".
  return WeekdayName(day_count) + " " + Padded(date.day, 2) + "." + Padded(date.month, 2) + "." +
         Padded(date.year % 100, 2);
}

std::string FormatWeekdayDate(double day_count) {
  return WeekdayName(day_count) + " " + FormatDate(day_count);
}

std::string FormatDate(double day_count) {
  const CivilDate date = CivilFromDayCount(day_count);
  return Padded(date.day, 2) + "." + Padded(date.month, 2) + "." + Padded(date.year, 4);
}

std::string FormatIsoDate(double day_count) {
  const CivilDate date = CivilFromDayCount(day_count);
  return Padded(date.year, 4) + "-" + Padded(date.month, 2) + "-" + Padded(date.day, 2);
}

std::optional<double> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
  // The fields are read in the order year, month and day, from positions 6, 3 and 0.
  return ToDayCount(Digits(text, 6, 4), Digits(text, 3, 2), Digits(text, 0, 2));
}

std::optional<double> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // A "-" in the year field makes Digits return -1, a year that ToDayCount rejects.
  return ToDayCount(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
}

}  // namespace rtl
