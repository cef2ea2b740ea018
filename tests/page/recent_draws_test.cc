// A generation reads the two draws before the shown one as two clicks on the previous-draw
// button show them, and selects the evaluation date again: the page it leaves is the page the
// clicks themselves leave, whether they run or the history tells where they go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/recent_draws_of_page.h"
#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"
#include "tips/tip_rows.h"

namespace {

// The first draws of the history, a long gap, draws with and without an additional number, and
// draws out of date order.
std::vector<DrawRecord> History() {
  return {
      Draw("05.03.2005", {1, 2, 3, 4, 5, 6}, 7, 0),
      Draw("12.03.2005", {7, 8, 9, 10, 11, 12}, 13, 1),
      Draw("19.09.2012", {2, 12, 22, 32, 42, 48}, 9, 3),
      Draw("22.09.2012", {4, 11, 19, 27, 33, 45}, 8, 7),
      Draw("01.05.2013", {3, 13, 23, 33, 43, 44}, 6, 5),
      Draw("04.05.2013", {6, 16, 26, 36, 46, 47}, 0, 9),
      Draw("16.09.2017", {1, 9, 17, 26, 40, 41}, 0, 2),
      Draw("13.09.2017", {10, 20, 30, 40, 41, 42}, 0, 0),
      Draw("23.09.2017", {5, 12, 20, 31, 40, 47}, 0, 3),
  };
}

// A page on the evaluation date, its calendar turned to another month, with a kept tip that
// wins against the draw of 01.05.2013 alone and a row the next run fills.
void SetUpPage(PageFixture& page, const std::string& iso_date) {
  page.Start();
  ReplaceTipsInGrid(*page->IWGrid1,
                    {{"3", "13", "23", "33", "43", "44"}, {"4", "9", "17", "26", "33", "48"}});
  page->Komplettcheck();
  page.Event("IWGrid1", "cellclick", {{"row", "0"}, {"col", "0"}});
  page.Event("IWCalendar1", "datechange", {{"date", iso_date}});
  page.Event("IWCalendar1", "monthchange", {{"year", "2010"}, {"month", "1"}});
  page->RenderWhole();
}

TEST(RecentDrawsOfPage, LeaveThePageAsTheClicksThemselvesLeaveIt) {
  for (const char* date : {"2005-03-05", "2005-03-12", "2012-09-19", "2012-09-22", "2013-05-01",
                           "2013-05-04", "2017-09-13", "2017-09-16", "2017-09-23"}) {
    SCOPED_TRACE(date);
    PageFixture clicked(History());
    PageFixture walked(History());
    SetUpPage(clicked, date);
    SetUpPage(walked, date);
    const double evaluation_date = clicked->IWCalendar1->date();

    const RecentDraws by_clicks = ClickBackToRecentDraws(clicked.page());
    clicked->IWCalendar1DateChange(evaluation_date);
    const RecentDraws by_walk = WalkBackToRecentDraws(walked.page());
    walked->IWCalendar1DateChange(evaluation_date);

    EXPECT_EQ(by_walk.draws, by_clicks.draws);
    EXPECT_EQ(walked->Datum1, clicked->Datum1);
    EXPECT_EQ(walked->aktDatum, clicked->aktDatum);
    EXPECT_EQ(walked->IWCalendar1->shown_month(), clicked->IWCalendar1->shown_month());
    EXPECT_TRUE(walked->RenderWhole() == clicked->RenderWhole()) << "the pages differ";
  }
}

}  // namespace
