/*
 * Tells whether a draw day falls before 04.05.2013, the first day without an additional number.
 */
#include "draws/additional_number.h"

#include "rtl/date_text.h"

bool HasAdditionalNumber(double draw_day) {
  static const double kFirstDayWithout = *rtl::ParseDate("04.05.2013");
  return draw_day < kFirstDayWithout;
}
