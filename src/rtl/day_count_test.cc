/*
 * Checks the day-count conversions at known days, round-trips every supported day together with
 * its weekday, and checks that times of day, impossible calendar fields and counts outside the
 * range, infinity and NaN included, behave as day_count.h says.
 */
#include "rtl/day_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace rtl {
namespace {

struct KnownDay {
  CivilDate date;
  double day_count;
  int day_of_week;
};

constexpr KnownDay kKnownDays[] = {
    {{1899, 12, 30}, 0, 6},        // day zero, a Saturday
    {{1899, 12, 31}, 1, 0},        //
    {{1900, 3, 1}, 61, 4},         // 1900 is no leap year
    {{1800, 1, 1}, -36522, 3},     //
    {{1, 1, 1}, -693593, 1},       // first supported day
    {{9999, 12, 31}, 2958465, 5},  // last supported day
    {{1955, 10, 9}, 20371, 0},     // first draw, a Sunday
    {{2000, 2, 29}, 36585, 2},     //
    {{2012, 9, 22}, 41174, 6},     //
};

TEST(DayCount, KnownDaysConvertBothWays) {
  for (const KnownDay& known : kKnownDays) {
    SCOPED_TRACE(known.day_count);
    EXPECT_EQ(DayCountFromCivil(known.date), known.day_count);
    EXPECT_EQ(CivilFromDayCount(known.day_count), known.date);
    EXPECT_EQ(DayOfWeek(known.day_count), known.day_of_week);
  }
}

TEST(DayCount, EverySupportedDayRoundTrips) {
  int expected_day_of_week = 1;  // 01.01.0001 was a Monday
  // That is 3652059 days. ASSERT stops at the first mismatch instead of reporting millions of
  // them.
  for (int day_count = -693593; day_count <= 2958465; ++day_count) {
    const CivilDate date = CivilFromDayCount(day_count);
    ASSERT_EQ(DayCountFromCivil(date), day_count);
    ASSERT_EQ(DayOfWeek(day_count), expected_day_of_week);
    // Weekdays repeat every 7 days, starting from Monday as 1.
    expected_day_of_week = (expected_day_of_week + 1) % 7;
  }
}

TEST(DayCount, TimeOfDayBelongsToTheDayItStartsFrom) {
  EXPECT_EQ(CivilFromDayCount(41174.99), (CivilDate{2012, 9, 22}));
  // -0.25 floors to -1, the day before day zero, which is a Friday; truncating toward zero would
  // give day 0 instead.
  EXPECT_EQ(CivilFromDayCount(-0.25), (CivilDate{1899, 12, 29}));
  EXPECT_EQ(DayOfWeek(-0.25), 5);
}

TEST(DayCount, NoCalendarDateIsRejected) {
  // 257 as a month or day is more than the calendar types hold, so these cases show that the
  // fields are checked before anything is constructed.
  constexpr CivilDate kBad[] = {{2013, 2, 29},  {2012, 4, 31}, {2012, 13, 1}, {2012, 0, 1},
                                {2012, 1, 0},   {2012, 1, 32}, {0, 1, 1},     {10000, 1, 1},
                                {2012, 257, 1}, {2012, 1, 257}};
  for (const CivilDate& date : kBad) {
    EXPECT_THROW(DayCountFromCivil(date), std::out_of_range)
        << date.year << "-" << date.month << "-" << date.day;
  }
}

TEST(DayCount, CountsOutsideTheSupportedYearsAreRejected) {
  // 1e300 would overflow int if it were cast before the range check.
  constexpr double kBad[] = {-693594,
                             2958466,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  for (double day_count : kBad) {
    EXPECT_THROW(CivilFromDayCount(day_count), std::out_of_range) << day_count;
    EXPECT_THROW(DayOfWeek(day_count), std::out_of_range) << day_count;
  }
}

TEST(DayCount, TodayIsAWholeDayOfOurTime) {
  const double today = Today();
  EXPECT_EQ(today, std::floor(today));
  // Only a lower bound, so that the test holds on any later day.
  EXPECT_GT(today, DayCountFromCivil({2024, 1, 1}));
}

}  // namespace
}  // namespace rtl
