// The tab "Trefferbilanz" driven as a browser drives it: shown, it counts the grid's tips over
// the window of the two calendars; a changed Superzahl counts again.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/fixtures/page_fixture.h"
#include "tips/tip_rows.h"

namespace {

// Columns of a Bilanz row: label, the twelve results, the best draw.
constexpr int k6Super = 1, k6 = 2, k5Additional = 3, k5Super = 4, k3 = 11, k2Super = 12;
// Rows have fourteen cells: the label, twelve result counts in columns 1 to 12, then the best draw
// here in column 13.
constexpr int kBest = 13;

// Five draws with the window's end on 23.09.2017. The first lies before 01.01.2000 and the last
// after the end, so three are counted. The grid gets two tips, and the second repeats the 1.
PageFixture StartedPage() {
  PageFixture fixture(
      {Draw("29.12.1999", {1, 2, 3, 4, 5, 6}, 7, 3),  // before the window
       Draw("01.05.2013", {1, 2, 3, 4, 5, 40}, 6, 7), Draw("04.05.2013", {1, 2, 3, 4, 5, 40}, 6, 7),
       Draw("23.09.2017", {1, 2, 30, 31, 32, 33}, 0, 7),
       Draw("30.09.2017", {1, 2, 3, 4, 5, 6}, 0, 7)},  // after the window
      "23.09.2017");
  fixture.Start();
  ReplaceTipsInGrid(*fixture->IWGrid1,
                    {{"1", "2", "3", "4", "5", "6"}, {"1", "1", "2", "3", "4", "5"}});
  return fixture;
}

TEST(BalanceTab, ShowingTheTabCountsTheTipsOfTheGridOverTheWindow) {
  PageFixture fixture = StartedPage();
  // Superzahl 7 matches the last value of the 2013 and 2017 draws. From 04.05.2013 on, that gives
  // 5 Richtige + Superzahl and, on 23.09.2017, 2 + Superzahl. On 01.05.2013 the 6 is the
  // Zusatzzahl, which gives 5 + Zusatzzahl.
  const std::string answer = fixture.Event("IWTabControl1Page3", "click", {{"Superzahl", "7"}});
  EXPECT_NE(answer.find("id=\"Bilanz\""), std::string::npos);
  EXPECT_EQ(fixture->BilanzZeitraum->text(),
            "3 Ziehungen nach dem 01.01.2000 bis einschließlich 23.09.2017, davon 2 ab dem "
            "04.05.2013 mit Gewinnklassen");

  const auto& rows = fixture->Bilanz->rows();
  ASSERT_EQ(rows.size(), 3u);  // two tips and the total
  EXPECT_EQ(rows[0][0], "1. 1 2 3 4 5 6");
  EXPECT_EQ(rows[0][k5Additional], "1");
  EXPECT_EQ(rows[0][k5Super], "1");
  EXPECT_EQ(rows[0][k2Super], "1");
  EXPECT_EQ(rows[0][k6Super], "0");
  EXPECT_EQ(rows[0][kBest], "01.05.2013: 5 Richtige + Zusatzzahl");
  // The tip with the repeated 1 gets only its label, with all thirteen other cells empty.
  EXPECT_EQ(rows[1], (web::Table::Row{"2. (kein Tipp)", "", "", "", "", "", "", "", "", "", "", "",
                                      "", ""}));
  EXPECT_EQ(rows[2][0], "Summe");
  EXPECT_EQ(rows[2][k5Super], "1");
  EXPECT_EQ(rows[2][kBest], "01.05.2013: 5 Richtige + Zusatzzahl (Tipp 1)");

  const auto& classes = fixture->BilanzKlassen->rows();
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_EQ(classes[0],
            (web::Table::Row{"1. 1 2 3 4 5 6", "0", "0", "1", "0", "0", "0", "0", "0", "1"}));
}

TEST(BalanceTab, ChangedSuperNumberCountsAgainAndOnlyADigitStays) {
  PageFixture fixture = StartedPage();
  fixture.Event("IWTabControl1Page3", "click");
  // No Superzahl was sent, so no class with Superzahl is counted.
  EXPECT_EQ(fixture->Bilanz->rows()[0][k5Super], "0");
  EXPECT_EQ(fixture->Bilanz->rows()[0][k2Super], "0");

  fixture.Event("Superzahl", "change", {{"Superzahl", "7"}});
  EXPECT_EQ(fixture->Superzahl->text(), "7");
  EXPECT_EQ(fixture->Bilanz->rows()[0][k5Super], "1");

  // A value that is not a digit empties the field, and the count runs again as if no Superzahl had
  // been given.
  fixture.Event("Superzahl", "change", {{"Superzahl", "x"}});
  EXPECT_EQ(fixture->Superzahl->text(), "");
  EXPECT_EQ(fixture->Bilanz->rows()[0][k5Super], "0");
}

TEST(BalanceTab, TheWindowFollowsTheCalendars) {
  PageFixture fixture = StartedPage();
  // IWCalendar2 sets the window's start, which is itself left out. IWCalendar1 sets its end, which
  // is counted. With these dates, 04.05.2013, 23.09.2017 and 30.09.2017 remain, all three with
  // classes. On 30.09.2017 all six numbers match, while no tip has only three.
  fixture.Event("IWCalendar2", "datechange", {{"date", "2013-05-01"}});
  fixture.Event("IWCalendar1", "datechange", {{"date", "2017-09-30"}});
  fixture.Event("IWTabControl1Page3", "click");
  EXPECT_EQ(fixture->BilanzZeitraum->text(),
            "3 Ziehungen nach dem 01.05.2013 bis einschließlich 30.09.2017, davon 3 ab dem "
            "04.05.2013 mit Gewinnklassen");
  EXPECT_EQ(fixture->Bilanz->rows()[0][k6], "1");
  EXPECT_EQ(fixture->Bilanz->rows()[0][k3], "0");
}

TEST(BalanceTab, AMissingDrawFileIsSaidAndNothingCounted) {
  PageFixture fixture = PageFixture::WithoutDrawFile();
  // The chart the show draws fails on the missing file in its own way.
  EXPECT_THROW(fixture.Start(), std::runtime_error);
  // Alerts from the failed start are cleared, so the check at the end sees only what the click
  // adds.
  fixture->TakeAlerts();
  fixture.Event("IWTabControl1Page3", "click");
  EXPECT_EQ(fixture->BilanzZeitraum->text(), "Datenbank nicht vorhanden:Zahlen08.dat");
  EXPECT_EQ(fixture->Bilanz->rows().size(), 1u);
  EXPECT_TRUE(fixture->TakeAlerts().empty());
}

TEST(BalanceTab, TheTabPageAsksToBeToldWhenItIsShown) {
  PageFixture fixture = StartedPage();
  const std::string page = fixture->RenderWhole();
  // Only this tab page is marked for the browser to report when it is shown. Page 0 is not marked.
  EXPECT_NE(page.find("id=\"IWTabControl1Page3\" data-kw-show"), std::string::npos);
  EXPECT_EQ(page.find("id=\"IWTabControl1Page0\" data-kw-show"), std::string::npos);
}

}  // namespace
