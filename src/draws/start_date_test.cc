/*
 * Checks both arrows on day counts parsed from dd.mm.yyyy texts. The arrows step 3650 days, which
 * is shorter than ten calendar years by the leap days, so the day of the month drifts.
 */
#include "draws/start_date.h"

#include <gtest/gtest.h>

#include "rtl/date_text.h"

namespace {

double Day(const char* text) { return *rtl::ParseDate(text); }

// Going back from 11.01.1960 would land before 1955, so that step stops at the first draw, and the
// next step stays there.
TEST(StartDate, BackStepsTenYearsDownToTheFirstDraw) {
  double start = Day("01.01.2000");
  for (const char* expected :
       {"03.01.1990", "06.01.1980", "08.01.1970", "11.01.1960", "09.10.1955", "09.10.1955"}) {
    start = StartDateBack(start);
    EXPECT_EQ(rtl::FormatDate(start), expected);
  }
}

// 31 days before 28.09.2017 is 28.08.2017.
TEST(StartDate, ForwardStopsOneMonthBeforeTheEvaluationDate) {
  struct {
    const char* evaluation;
    const char* start;
    const char* expected;
  } const cases[] = {
      {"28.09.2017", "01.01.2000", "29.12.2009"},  // ten years on
      {"28.09.2017", "01.01.2010", "28.08.2017"},  // not 30.12.2019
      {"28.09.2017", "20.09.2017", "28.08.2017"},  // a later start date moves back
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::FormatDate(StartDateForward(Day(c.evaluation), Day(c.start))), c.expected)
        << c.evaluation << " " << c.start;
  }
}

}  // namespace
