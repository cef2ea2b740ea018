/*
 * Steps a start date by 3650 days: back, never before the first draw; forward, never past 31 days
 * before the evaluation date.
 */
#include "draws/start_date.h"

#include "rtl/date_text.h"

namespace {

constexpr double kTenYears = 3650;
constexpr double kOneMonth = 31;

}  // namespace

double EarliestStartDate() {
  static const double kFirstDraw = *rtl::ParseDate("09.10.1955");
  return kFirstDraw;
}

double StartDateBack(double start) {
  const double back = start - kTenYears;
  return back >= EarliestStartDate() ? back : EarliestStartDate();
}

double StartDateForward(double evaluation, double start) {
  const double month_before = evaluation - kOneMonth;
  const double forward = start + kTenYears;
  // A start already inside that last month moves back to it.
  return month_before > forward ? forward : month_before;
}
