#ifndef KUGELWERK_RTL_DATE_TEXT_H_
#define KUGELWERK_RTL_DATE_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Date texts of the page. Weekday names are the German short names (So Mo Di Mi Do Fr Sa)
// whatever the server's locale is. Years are written with four digits; the two-digit year is
// the year modulo 100 with a leading zero. A time of day is dropped. All of them throw
// std::out_of_range for a day count outside 01.01.0001..31.12.9999 (see day_count.h).

// "Sa 22.09.12"
std::string FormatShortWeekdayDate(double day_count);
// "Sa 22.09.2012"
std::string FormatWeekdayDate(double day_count);
// "22.09.2012"
std::string FormatDate(double day_count);
// "2012-09-22"
std::string FormatIsoDate(double day_count);

// "dd.mm.yyyy" exactly (two, two and four digits, no blanks) naming a real calendar date;
// otherwise nullopt.
std::optional<double> ParseDate(std::string_view text);
// "YYYY-MM-DD" exactly, naming a real calendar date; otherwise nullopt.
std::optional<double> ParseIsoDate(std::string_view text);

}  // namespace rtl

#endif  // KUGELWERK_RTL_DATE_TEXT_H_
