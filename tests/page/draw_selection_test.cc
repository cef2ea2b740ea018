// Picking the evaluation date shows the draw of that date (or the next one after it), moves
// the calendar to the draw and checks the tips; the start-date arrows step ten years.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "draws/draw_values.h"
#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"

namespace {

// The draw of Saturday 22.09.2012 with all its games.
DrawRecord Example() {
  // The last two arguments show on the page as the additional number (Z:8) and the super number
  // (S:7).
  DrawRecord record = Draw("22.09.2012", {4, 11, 19, 27, 33, 45}, 8, 7);
  record.Spiel77 = {3, 8, 0, 5, 2, 9, 1};
  record.Super6 = {6, 4, 0, 2, 7, 5};
  return record;
}

// A period of Saturday draws only, then Wednesdays and Saturdays around the examples.
std::vector<DrawRecord> History() {
  // Three Saturday-only draws in 2005, then Wednesdays and Saturdays; 27.09.2017 is the newest
  // draw, and 04.05.2013 is the first to show its super number as a ball.
  return {
      Draw("05.03.2005", {1, 2, 3, 4, 5, 6}, 7, 0),
      Draw("12.03.2005", {7, 8, 9, 10, 11, 12}, 13, 1),
      Draw("19.03.2005", {13, 14, 15, 16, 17, 18}, 19, 2),
      Draw("19.09.2012", {2, 12, 22, 32, 42, 48}, 9, 3),
      Example(),
      Draw("26.09.2012", {5, 15, 25, 35, 45, 49}, 1, 4),
      Draw("01.05.2013", {3, 13, 23, 33, 43, 44}, 6, 5),
      Draw("04.05.2013", {6, 16, 26, 36, 46, 47}, 0, 9),
      Draw("27.09.2017", {10, 20, 30, 40, 41, 42}, 0, 0),
  };
}

// Writes the calendar's date as dd.mm.yyyy, so cases can compare it with plain text.
std::string CalendarDate(PageFixture& page) { return rtl::FormatDate(page->IWCalendar1->date()); }

// Sends the calendar's datechange event with an ISO date, as a browser does; the page handles it
// as a whole request.
void Pick(PageFixture& page, const std::string& iso_date) {
  page.Event("IWCalendar1", "datechange", {{"date", iso_date}});
}

TEST(DrawSelection, ShowsTheDrawOfThePickedDayWithItsPicturesAndTexts) {
  PageFixture page(History());
  page.Start();
  Pick(page, "2012-09-22");

  EXPECT_EQ(page->Datum1, Example().Datum);
  // The cross sum is 4 + 11 + 19 + 27 + 33 + 45 = 139.
  EXPECT_EQ(page->Label29->text(),
            "Sa 22.09.12    4  11  19  27  33  45 Z:8   S:7            QS: 139");
  EXPECT_EQ(page->Label77->text(), "Super6: Sa 22.09.12   6 4 0 2 7 5 ");
  EXPECT_EQ(page->Label79->text(), "Spiel77:  Sa 22.09.12   3 8 0 5 2 9 1 ");
  EXPECT_EQ(page->quersumme->text(), "Sa 22.09.12     QS: 139");
  const std::vector<web::Picture*> pictures = {page->Zahl1, page->Zahl2, page->Zahl3, page->Zahl4,
                                               page->Zahl5, page->Zahl6, page->Zahl7, page->Zahl8};
  const std::vector<std::string> sources = {"zahl4",  "zahl11", "zahl19", "zahl27",
                                            "zahl33", "zahl45", "zahl8",  "zahl7"};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_EQ(pictures[i]->src(), "/zahlen/" + sources[i] + ".png") << i;
  }
  // On this date the seventh ball is the additional number 8, and Zahl8 stays hidden.
  EXPECT_TRUE(page->Zahl7->visible());
  EXPECT_FALSE(page->Zahl8->visible());
  EXPECT_EQ(page->IWGrid1->caption(), "Tippreihen und Auswertung für den Sa 22.09.2012");
  EXPECT_EQ(CalendarDate(page), "22.09.2012");
}

TEST(DrawSelection, ShowsTheFirstDrawOnOrAfterTheWantedDayAndMovesTheCalendarToIt) {
  struct {
    const char* pick;
    const char* shown;
    const char* label77;  // tells the form the labels are written in
  } const cases[] = {
      {"2012-09-22", "Sa 22.09.12", "Super6: Sa 22.09.12   6 4 0 2 7 5 "},  // a draw day
      {"2012-09-24", "Mi 26.09.12", "Super6: Mi 26.09.12   0 0 0 0 0 0 "},  // a Monday
      {"2017-10-01", "Mi 27.09.17", "Mi 27.09.17   0 0 0 0 0 0 "},          // after the last
      {"2001-01-01", "Sa 05.03.05", "Super6:   0 0 0 0 0 0 "},              // before the first
  };
  // Each case gets a fresh page, so one pick cannot carry over into the next.
  for (const auto& c : cases) {
    PageFixture page(History());
    page.Start();
    Pick(page, c.pick);
    EXPECT_EQ(rtl::FormatShortWeekdayDate(page->IWCalendar1->date()), c.shown) << c.pick;
    EXPECT_EQ(rtl::FormatShortWeekdayDate(page->Datum1), c.shown) << c.pick;
    EXPECT_EQ(page->Label77->text(), c.label77) << c.pick;
    // "Sa 22.09.12" is 11 characters, so only the date at the front of the cross-sum label is
    // compared.
    EXPECT_EQ(page->quersumme->text().substr(0, 11), c.shown) << c.pick;
    EXPECT_EQ(page->IWGrid1->caption(), "Tippreihen und Auswertung für den " +
                                            rtl::FormatWeekdayDate(page->IWCalendar1->date()))
        << c.pick;
  }
}

TEST(DrawSelection, LastDrawIsShownInTheLastRecordForm) {
  PageFixture page(History());
  page.Start();
  Pick(page, "2017-10-01");
  // The newest draw's label ends in "S:0" after the cross sum, with no Z field: 10 + 20 + 30 + 40
  // + 41 + 42 = 183.
  EXPECT_EQ(page->Label29->text(), "Mi 27.09.17    10  20  30  40  41  42          QS: 183    S:0");
  EXPECT_EQ(page->Label79->text(), "Mi 27.09.17   0 0 0 0 0 0 0 ");
  EXPECT_EQ(page->quersumme->text(), "Mi 27.09.17     QS: 183");
}

TEST(DrawSelection, ADayAfterTheLastDrawPickedFromAnotherDrawNamesTheLastDrawInTheCrossSum) {
  PageFixture page(History());
  page.Start();
  Pick(page, "2012-09-22");
  // The cross sum is first written from the draw shown before; the run that moving the
  // calendar starts writes it for the last draw.
  Pick(page, "2017-10-01");
  EXPECT_EQ(page->quersumme->text(), "Mi 27.09.17     QS: 183");
  EXPECT_EQ(CalendarDate(page), "27.09.2017");
}

// A session whose today lies after the last draw starts on that draw, without a pick.
TEST(DrawSelection, ANewSessionAfterTheLastDrawShowsTheLastDraw) {
  PageFixture page(History(), "01.10.2017");
  page.Start();
  EXPECT_EQ(CalendarDate(page), "27.09.2017");
  EXPECT_EQ(page->quersumme->text(), "Mi 27.09.17     QS: 183");
  EXPECT_EQ(page->Label77->text(), "Mi 27.09.17   0 0 0 0 0 0 ");
}

TEST(DrawSelection, AdditionalNumberPictureOnlyBeforeFourthMayTwentyThirteen) {
  PageFixture page(History());
  page.Start();
  // 01.05.2013 still shows the additional number 6 as the seventh ball and names the super number
  // 5 only in the text.
  Pick(page, "2013-05-01");
  EXPECT_TRUE(page->Zahl7->visible());
  EXPECT_FALSE(page->Zahl8->visible());
  EXPECT_EQ(page->Zahl7->src(), "/zahlen/zahl6.png");
  EXPECT_NE(page->Label29->text().find(" Z:6   S:5"), std::string::npos);

  // From 04.05.2013 the additional number is gone from the text, and Zahl8 shows the super number
  // 9 instead.
  Pick(page, "2013-05-04");
  EXPECT_FALSE(page->Zahl7->visible());
  EXPECT_TRUE(page->Zahl8->visible());
  EXPECT_EQ(page->Zahl8->src(), "/zahlen/zahl9.png");
  EXPECT_EQ(page->Label29->text().find(" Z:"), std::string::npos);
  EXPECT_NE(page->Label29->text().find("47      S:9"), std::string::npos);
}

// A file made from a CSV without the later games holds no additional or super number.
TEST(DrawSelection, NumbersTheFileDoesNotHoldShowNoBall) {
  // The additional number 0 and the unknown super number both appear as a dash, and neither gets a
  // ball.
  DrawRecord old_draw = Draw("22.09.2012", {4, 11, 19, 27, 33, 45}, 0, kUnknownValue);
  DrawRecord new_draw = Draw("04.05.2013", {6, 16, 26, 36, 46, 47}, 0, kUnknownValue);
  // With every Spiel77 digit unknown, Label79 shows a single dash instead of seven digits.
  new_draw.Spiel77.fill(kUnknownValue);
  PageFixture page({old_draw, new_draw});
  page.Start();
  Pick(page, "2012-09-22");
  EXPECT_FALSE(page->Zahl7->visible());
  EXPECT_FALSE(page->Zahl8->visible());
  EXPECT_EQ(page->Label29->text(),
            "Sa 22.09.12     4  11  19  27  33  45 Z:–   S:–            QS: 139");
  EXPECT_EQ(page->Ziehungssatz->text(),
            "Ziehung vom Sa 22.09.12: 4, 11, 19, 27, 33, 45, Zusatzzahl unbekannt");
  EXPECT_EQ(page->IWLabel5->text(), "S: –");
  // The 0 of the unknown additional number must not become a zahl0 picture anywhere on the page.
  EXPECT_EQ(page->RenderWhole().find("zahl0.png"), std::string::npos);

  Pick(page, "2013-05-04");
  EXPECT_FALSE(page->Zahl7->visible());
  EXPECT_FALSE(page->Zahl8->visible());
  EXPECT_EQ(page->Label79->text(), "Sa 04.05.13   – ");
  EXPECT_EQ(page->Ziehungssatz->text(),
            "Ziehung vom Sa 04.05.13: 6, 16, 26, 36, 46, 47, Superzahl unbekannt");
}

// The note on the newest draw appears only while the picked day lies after it. 26.09.2017 also
// lands on 27.09.2017, but lies before it, so the note goes again.
TEST(DrawSelection, NamesTheNewestDrawAndSaysWhenThePickedDayLiesAfterIt) {
  PageFixture page(History());
  page.Start();
  Pick(page, "2012-09-22");
  EXPECT_EQ(page->NeuesteZiehung->text(), "Neueste Ziehung in der Datei: Mi 27.09.2017");
  Pick(page, "2017-10-01");
  EXPECT_EQ(CalendarDate(page), "27.09.2017");
  EXPECT_EQ(page->NeuesteZiehung->text(),
            "Neueste Ziehung in der Datei: Mi 27.09.2017 – das gewählte Datum 01.10.2017 liegt "
            "danach, daher wird sie angezeigt.");
  Pick(page, "2017-09-26");
  EXPECT_EQ(CalendarDate(page), "27.09.2017");
  EXPECT_EQ(page->NeuesteZiehung->text(), "Neueste Ziehung in der Datei: Mi 27.09.2017");
}

// The wanted day is rounded before the search. Eleven hours past the draw day round down to
// 22.09.2012 itself. Thirteen hours round up to Sunday 23.09.2012, where the search finds
// 26.09.2012.
TEST(DrawSelection, WantedDayIsRoundedBeforeTheSearch) {
  PageFixture page(History());
  page.Start();
  const double day = Example().Datum;
  page->IWCalendar1DateChange(day + 11.0 / 24);
  EXPECT_EQ(page->Datum1, day);
  // The kept evaluation date is the rounded day too, not the raw calendar value.
  EXPECT_EQ(page->aktDatum, day);
  page->IWCalendar1DateChange(day + 13.0 / 24);
  EXPECT_EQ(rtl::FormatDate(page->Datum1), "26.09.2012");
}

TEST(DrawSelection, DrawButtonsStepToThePreviousAndNextDraw) {
  struct {
    const char* from;
    const char* button;
    const char* to;
  } const cases[] = {
      {"2012-09-22", "IWImageButton1", "19.09.2012"},  // Saturday to the Wednesday before
      {"2012-09-26", "IWImageButton1", "22.09.2012"},  // Wednesday to the Saturday before
      {"2012-09-22", "IWImageButton2", "26.09.2012"},
      {"2012-09-19", "IWImageButton2", "22.09.2012"},
      {"2005-03-12", "IWImageButton1", "12.03.2005"},  // Saturdays only: stays
      {"2005-03-12", "IWImageButton2", "19.03.2005"},  // Saturdays only: a week on
  };
  // A fresh page per case, so each step starts from the picked draw alone.
  for (const auto& c : cases) {
    PageFixture page(History());
    page.Start();
    Pick(page, c.from);
    page.Event(c.button, "click");
    EXPECT_EQ(rtl::FormatDate(page->Datum1), c.to) << c.from << " " << c.button;
    EXPECT_EQ(CalendarDate(page), c.to) << c.from << " " << c.button;
  }
}

TEST(DrawSelection, TipsAreCheckedAgainstTheDrawTheCalendarMovedTo) {
  PageFixture page(History());
  page.Start();
  page->IWGrid1->SetRowCount(1);
  const char* tip[] = {"5", "15", "25", "2", "3", "4"};  // three of the 26.09.2012 draw
  for (int col = 1; col <= 6; ++col) page->IWGrid1->MutableCell(0, col).text = tip[col - 1];
  // Monday 24.09.2012 moves the calendar to Wednesday 26.09.2012, and the tip is checked against
  // that draw.
  Pick(page, "2012-09-24");
  // Column 8 holds the hit count. Three hits turn the cell green and set the audio to play.
  EXPECT_EQ(page->IWGrid1->Cell(0, 8).text, "3");
  EXPECT_EQ(page->IWGrid1->Cell(0, 8).background, 0x00FF00);
  EXPECT_TRUE(page->IWAudio1->auto_play());
}

TEST(DrawSelection, MissingDrawFileAlertsOncePerRunAndChangesNothing) {
  PageFixture page = PageFixture::WithoutDrawFile("01.10.2017");
  // The chart the show draws after the selection fails on the missing file in its own way.
  try {
    page.Start();
  } catch (const std::exception&) {
  }
  // Showing the page runs the selection twice: once through the calendar, once directly.
  const std::vector<std::string> alerts = page->TakeAlerts();
  EXPECT_EQ(std::count(alerts.begin(), alerts.end(), "Datenbank nicht vorhanden:Zahlen08.dat"), 2);

  Pick(page, "2012-09-22");
  EXPECT_EQ(page->TakeAlerts(), std::vector<std::string>{"Datenbank nicht vorhanden:Zahlen08.dat"});
  // The labels keep their designed text, and Datum1 stays 0, because no draw was ever shown.
  EXPECT_EQ(page->Label29->text(), "Label29");
  EXPECT_EQ(page->quersumme->text(), "");
  EXPECT_EQ(page->Zahl1->src(), "/zahlen/zahl1.png");
  EXPECT_EQ(page->Datum1, 0.0);
  EXPECT_EQ(page->IWGrid1->caption(), "Tippreihen und Auswertung");
  EXPECT_EQ(CalendarDate(page), "22.09.2012");  // the pick stays
}

// A draw file that tests can replace between requests.
class SwappableDrawSource : public DrawSource {
 public:
  // Each call copies the current snapshot into a new shared pointer, so a snapshot handed out
  // earlier keeps its contents when the test assigns another.
  std::shared_ptr<const DrawSnapshot> Snapshot() const override {
    return std::make_shared<const DrawSnapshot>(snapshot);
  }
  DrawSnapshot snapshot;
};

TEST(DrawSelection, EmptyOrUnreadableDrawFileShowsNoDrawAndSaysWhy) {
  SwappableDrawSource source;
  // Built without the fixture, so the test can swap the file between requests; the clock always
  // answers 01.10.2017.
  TIWForm2 page(PageEnvironment{source, "", [] { return *rtl::ParseDate("01.10.2017"); }});

  // An in-memory file with no draws is reported in the status line, not as an alert.
  source.snapshot = MemoryDrawSource("").Read();
  page.IWCalendar1DateChange(*rtl::ParseDate("22.09.2012"));
  // The status is read only after the request has ended.
  page.EndRequest();
  EXPECT_EQ(page.Status->text(),
            "Die Datenbank Zahlen08.dat enthält keine Ziehung. Es wird keine neue Ziehung "
            "angezeigt.");
  EXPECT_EQ(page.Label29->text(), "Label29");
  EXPECT_EQ(page.Zahl1->src(), "/zahlen/zahl1.png");
  EXPECT_TRUE(page.TakeAlerts().empty());

  // A read error gives its own status text, and the shown draw date stays 0.
  source.snapshot = MemoryDrawSource::Unreadable("Zahlen08.dat: Input/output error").Read();
  page.IWCalendar1DateChange(*rtl::ParseDate("22.09.2012"));
  page.EndRequest();
  EXPECT_EQ(page.Status->text(),
            "Die Datenbank Zahlen08.dat kann nicht gelesen werden. Es wird keine neue Ziehung "
            "angezeigt.");
  EXPECT_EQ(page.Datum1, 0.0);

  // Once the file can be read again, the draw is shown and the report goes.
  source.snapshot = MemoryDrawSource(EncodeDrawFile(History())).Read();
  page.IWCalendar1DateChange(*rtl::ParseDate("22.09.2012"));
  EXPECT_EQ(page.Datum1, Example().Datum);
  EXPECT_EQ(page.Status->text(), "");
}

TEST(DrawSelection, StartDateBackStepsTenYearsDownToNinthOctober1955) {
  PageFixture page(History());
  page.Start();
  // The first four clicks land on early-January dates ten years apart. The fifth stops at
  // 09.10.1955, and the sixth leaves it there.
  for (const char* expected :
       {"03.01.1990", "06.01.1980", "08.01.1970", "11.01.1960", "09.10.1955", "09.10.1955"}) {
    page.Event("IWImageButton11", "click");
    EXPECT_EQ(page->DatumBis->text(), expected);
    EXPECT_EQ(rtl::FormatDate(page->IWCalendar2->date()), expected);
  }
  // The calendar's shown page follows the start date to October 1955.
  EXPECT_EQ(page->IWCalendar2->shown_year(), 1955);
  EXPECT_EQ(page->IWCalendar2->shown_month(), 10);
}

TEST(DrawSelection, StartDateForwardStopsOneMonthBeforeTheEvaluationDate) {
  PageFixture page(History());
  page.Start();  // the evaluation date becomes the last draw, 27.09.2017
  page.Event("IWCalendar2", "datechange", {{"date", "2010-01-01"}});
  EXPECT_EQ(page->DatumBis->text(), "01.01.2010");
  // One step forward from 2010 would pass 27.08.2017, one month before the evaluation date
  // 27.09.2017, so the arrow stops there; the calendar then shows August.
  page.Event("IWImageButton12", "click");
  EXPECT_EQ(page->DatumBis->text(), "27.08.2017");
  EXPECT_EQ(page->IWCalendar2->shown_month(), 8);
}

TEST(DrawSelection, PickedStartDateIsTakenAsItIs) {
  PageFixture page(History());
  page.Start();
  // 1950 lies before the 09.10.1955 that the back arrow stops at, yet a picked date is kept
  // unchanged.
  page.Event("IWCalendar2", "datechange", {{"date", "1950-01-01"}});
  EXPECT_EQ(page->DatumBis->text(), "01.01.1950");
}

}  // namespace
