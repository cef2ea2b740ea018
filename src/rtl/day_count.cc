/*
 * Converts between double day counts and civil dates through std::chrono, with 30.12.1899 as day
 * 0. Every conversion from a count first passes the range check in ToSysDays, which floors the
 * count. Conversions to a count check the fields before they build a year_month_day. Today reads
 * the local date and goes through the same checks.
 */
#include "rtl/day_count.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace rtl {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days kDayZero{std::chrono::year{1899} / 12 / 30};
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// Taken from the calendar itself: -693593 for 01.01.0001 and 2958465 for 31.12.9999, as the tests
// show.
constexpr double kFirstDayCount =
    (sys_days{std::chrono::year{kFirstYear} / 1 / 1} - kDayZero).count();
constexpr double kLastDayCount =
    (sys_days{std::chrono::year{kLastYear} / 12 / 31} - kDayZero).count();

sys_days ToSysDays(double day_count) {
  // The text reaches the user as the alert of a failed event.
  if (!IsSupportedDayCount(day_count)) {
    throw std::out_of_range("Datum außerhalb des Bereichs 01.01.0001 bis 31.12.9999");
  }
  // The range check above keeps the floored count well within int.
  return kDayZero + days{static_cast<int>(std::floor(day_count))};
}

}  // namespace

bool IsSupportedDayCount(double day_count) {
  const double whole = std::floor(day_count);
  // Written so that NaN fails the test as well.
  return whole >= kFirstDayCount && whole <= kLastDayCount;
}

double DayCountFromCivil(CivilDate date) {
  // Checked before constructing: the calendar types keep only the low bits of what they get.
  if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 ||
      date.day < 1 || date.day > 31) {
    throw std::out_of_range("not a calendar date");
  }
  const year_month_day ymd{std::chrono::year{date.year},
                           std::chrono::month{static_cast<unsigned>(date.month)},
                           std::chrono::day{static_cast<unsigned>(date.day)}};
  // Catches dates such as 31.04 or 29.02.2013, which pass the field ranges.
  if (!ymd.ok()) throw std::out_of_range("not a calendar date");
  return (sys_days{ymd} - kDayZero).count();
}

CivilDate CivilFromDayCount(double day_count) {
  const year_month_day ymd{ToSysDays(day_count)};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int DayOfWeek(double day_count) {
  // c_encoding counts from Sunday as 0, the order kShortDayNames in date_text relies on.
  return static_cast<int>(std::chrono::weekday{ToSysDays(day_count)}.c_encoding());
}

double Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills `local` and not a buffer shared by the process.
  localtime_r(&now, &local);
  return DayCountFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace rtl
