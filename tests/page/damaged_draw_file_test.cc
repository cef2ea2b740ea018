// The draw file comes from outside and nobody checks it for us: dates out of order, with a
// time of day, beyond any calendar or no number at all must leave a page that keeps working.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"

namespace {

constexpr char kBadDateStatus[] =
    "Die Datenbank Zahlen08.dat enthält ein ungültiges Ziehungsdatum. Es wird keine neue "
    "Ziehung angezeigt.";

DrawRecord OnDay(double day, std::vector<int> numbers = {1, 2, 3, 4, 5, 6}) {
  DrawRecord record = Draw("09.10.1955", numbers);
  record.Datum = day;
  return record;
}

// After any selection the calendar stands on the shown draw, and the caption names it.
void ExpectCalendarOnTheShownDraw(PageFixture& page) {
  EXPECT_EQ(page->IWCalendar1->date(), page->Datum1);
  EXPECT_EQ(page->IWGrid1->caption(), "Tippreihen und Auswertung für den " +
                                          rtl::FormatWeekdayDate(page->IWCalendar1->date()));
}

TEST(DamagedDrawFile, DatesOutOfOrderWithATimeOfDayEndEverySelection) {
  // The first record on or after the rounded day is found, and its own day then finds
  // another: the calendar would chase the two without end.
  const std::vector<DrawRecord> draws = {OnDay(20371.0), OnDay(20380.7), OnDay(20378.0)};
  PageFixture page(draws);
  page.Start();
  ExpectCalendarOnTheShownDraw(page);

  page.Event("IWCalendar1", "datechange", {{"date", "1955-10-12"}});  // day 20374
  ExpectCalendarOnTheShownDraw(page);
  for (const char* button : {"IWImageButton1", "IWImageButton2", "IWImageButton1"}) {
    page.Event(button, "click");
    ExpectCalendarOnTheShownDraw(page);
  }
  page.Event("BitBtn4", "click");
  ExpectCalendarOnTheShownDraw(page);
}

TEST(DamagedDrawFile, ADrawDateNoCalendarCanShowIsReportedAndTheShownDrawStays) {
  for (const double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
    SCOPED_TRACE(bad);
    PageFixture page({Draw("22.09.2012", {4, 11, 19, 27, 33, 45}), OnDay(bad)});
    page.Start();
    EXPECT_EQ(page->Status->text(), kBadDateStatus);
    EXPECT_TRUE(page->TakeAlerts().empty());

    // The draw before the damaged one can still be picked, and clears the report.
    page.Event("IWCalendar1", "datechange", {{"date", "2012-09-22"}});
    EXPECT_EQ(rtl::FormatDate(page->Datum1), "22.09.2012");
    ExpectCalendarOnTheShownDraw(page);
    EXPECT_EQ(page->Status->text(), "");

    // The next-draw button reaches the damaged record again.
    page.Event("IWImageButton2", "click");
    EXPECT_EQ(rtl::FormatDate(page->Datum1), "22.09.2012");
    EXPECT_EQ(page->Status->text(), kBadDateStatus);
    EXPECT_TRUE(page->TakeAlerts().empty());
  }
}

TEST(DamagedDrawFile, AGenerationRunOverADamagedDateEndsWithTheReportNotTheWaitingNote) {
  PageFixture page({Draw("16.09.2017", {14, 15, 24, 25, 34, 35}),
                    Draw("20.09.2017", {16, 17, 26, 27, 36, 37}), OnDay(1e300)},
                   "23.09.2017");
  page.Start();
  ASSERT_EQ(page->Status->text(), kBadDateStatus);
  page.Event("BitBtn4", "click");
  // The run walks back to the readable draws and reports what it made.
  EXPECT_THAT(page->Status->text(),
              testing::StartsWith("12 Tipps wurden neu berechnet, Startwert "));
  for (const std::string& alert : page->TakeAlerts()) {
    EXPECT_EQ(alert.find("range"), std::string::npos) << alert;
  }
}

TEST(DamagedDrawFile, AGenerationWhoseEvaluationDateShowsNoDrawStillChecksEveryTip) {
  PageFixture page({Draw("16.09.2017", {14, 15, 24, 25, 34, 35}), OnDay(1e300)}, "23.09.2017");
  page.Start();
  ASSERT_EQ(page->Status->text(), kBadDateStatus);
  page.Event("BitBtn4", "click");
  ASSERT_EQ(page->IWGrid1->RowCount(), 12);
  for (int row = 0; row < page->IWGrid1->RowCount(); ++row) {
    EXPECT_EQ(page->IWGrid1->Cell(row, 8).text, "0") << row;
  }
}

TEST(DamagedDrawFile, NumbersOutsideTheDrawnRangeAreShownAsTheyStand) {
  PageFixture page({Draw("22.09.2012", {0, 50, 255, 4, 5, 6}, 200, 99)});
  page.Start();
  EXPECT_EQ(page->Zahl2->src(), "/zahlen/zahl50.png");
  EXPECT_EQ(page->Zahl3->src(), "/zahlen/zahl255.png");
  ExpectCalendarOnTheShownDraw(page);
  page.Event("BitBtn4", "click");
  EXPECT_FALSE(page->Status->text().empty());
}

}  // namespace
