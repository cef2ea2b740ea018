#ifndef KUGELWERK_RTL_DAY_COUNT_H_
#define KUGELWERK_RTL_DAY_COUNT_H_

namespace rtl {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
  int year;
  int month;  // 1..12
  int day;    // 1..31

  bool operator==(const CivilDate&) const = default;
};

// Dates are day counts held as doubles: whole days since 30 December 1899 (day 0), a fraction
// being the time of day. Counts run negative before day 0. The supported range is 01.01.0001 to
// 31.12.9999; the conversions below throw std::out_of_range outside it (and for NaN), since a day
// count can come from the draw file, which nobody checks for us.

// Whether `day_count` lies in the supported range (false for NaN and the infinities).
bool IsSupportedDayCount(double day_count);

// Throws std::out_of_range for a date that is not a real calendar date in years 1..9999.
double DayCountFromCivil(CivilDate date);

// Uses the floor of the count, so a time of day never moves the date.
CivilDate CivilFromDayCount(double day_count);

// 0 = Sunday .. 6 = Saturday.
int DayOfWeek(double day_count);

// The local date of today, as a whole day count.
double Today();

}  // namespace rtl

#endif  // KUGELWERK_RTL_DAY_COUNT_H_
