// The draw selection: the evaluation date picks the draw the page shows and checks the tips
// against; the start date opens the statistics windows.
#include <spdlog/spdlog.h>

#include <array>
#include <cstdint>
#include <exception>
#include <numeric>
#include <string>

#include "draws/draw_scan.h"
#include "draws/draw_texts.h"
#include "draws/draw_values.h"
#include "draws/draw_walk.h"
#include "draws/start_date.h"
#include "page/form2.h"
#include "rtl/date_text.h"
#include "rtl/day_count.h"
#include "rtl/rounding.h"

namespace {

constexpr char kMissingAlert[] = "Datenbank nicht vorhanden:Zahlen08.dat";
constexpr char kUnreadableStatus[] =
    "Die Datenbank Zahlen08.dat kann nicht gelesen werden. Es wird keine neue Ziehung angezeigt.";
constexpr char kEmptyStatus[] =
    "Die Datenbank Zahlen08.dat enthält keine Ziehung. Es wird keine neue Ziehung angezeigt.";
constexpr char kBadDateStatus[] =
    "Die Datenbank Zahlen08.dat enthält ein ungültiges Ziehungsdatum. Es wird keine neue Ziehung "
    "angezeigt.";
constexpr char kGridCaption[] = "Tippreihen und Auswertung für den ";
constexpr char kNewestDraw[] = "Neueste Ziehung in der Datei: ";
// Next draw: 3 days on reach it from a Wednesday and from a Saturday.
constexpr double kDaysOn = 3;

void ShowDraw(TIWForm2& page, const DrawRecord& record, DrawForm form) {
  page.LoadDraw(record);
  const DrawTexts texts = ComposeDrawTexts(record, form);
  if (texts.additional_number) {
    page.Zahl7->SetVisible(true);
    page.Zahl8->SetVisible(false);
  }
  page.Label29->SetText(texts.label29);
  page.Label77->SetText(texts.label77);
  page.Label79->SetText(texts.label79);
}

// The status label also carries the generator's messages, so only a report of ours is
// cleared once the file can be read again.
void ClearDrawFileReport(TIWForm2& page) {
  if (page.Status->text() == kUnreadableStatus || page.Status->text() == kEmptyStatus ||
      page.Status->text() == kBadDateStatus) {
    page.Status->SetText("");
  }
}

// A number the file does not hold has no ball: its picture is hidden, keeping an address
// that exists, and the texts and the sentence say "–" and "unbekannt" instead.
void HideUnknownNumbers(TIWForm2& page) {
  if (page.Zahl7->visible() && !IsKnownAdditionalNumber(page.Zahl[7])) {
    page.Zahl7->SetVisible(false);
  }
  const bool super_number_known = IsKnownSuperNumber(page.Zahl[8]);
  if (page.Zahl8->visible() && !super_number_known) page.Zahl8->SetVisible(false);
  page.IWLabel5->SetText(super_number_known ? "S: " : "S: –");
}

// How old the file is, and whether the picked day lies after its newest draw, which the
// page then shows in its place.
void ShowNewestDraw(TIWForm2& page, double newest_day, double wanted_day) {
  std::string text = kNewestDraw + rtl::FormatWeekdayDate(newest_day);
  if (wanted_day > newest_day) {
    text += " – das gewählte Datum " + rtl::FormatDate(wanted_day) +
            " liegt danach, daher wird sie angezeigt.";
  }
  page.NeuesteZiehung->SetText(text);
}

// Turns the start calendar to its date's month around a run of its change handler.
void ShowStartDate(TIWForm2& page) {
  page.IWCalendar2->ShowMonthOfDate();
  page.IWCalendar2DateChange(page.IWCalendar2->date());
  page.IWCalendar2->ShowMonthOfDate();
}

}  // namespace

void TIWForm2::LoadDraw(const DrawRecord& record) {
  Datum1 = record.Datum;
  for (std::size_t i = 1; i <= Zahl.size(); ++i) Zahl[i] = record.Zahlen[i - 1];
}

void TIWForm2::IWCalendar1DateChange(double date) {
  const DrawSnapshot& draws = Draws();
  switch (draws.state) {
    case DrawFileState::kMissing:
      Alert(kMissingAlert);
      return;
    case DrawFileState::kUnreadable:
      spdlog::warn("Ziehungsdatei nicht lesbar: {}", draws.error);
      Status->SetText(kUnreadableStatus);
      return;
    case DrawFileState::kPresent:
      if (draws.records.empty()) {
        Status->SetText(kEmptyStatus);
        return;
      }
      break;
  }

  const double wanted_day = rtl::RoundHalfEven(date);
  const DrawScan scan = ScanForDay(draws.records, draws.days, wanted_day);
  const DrawRecord& record = draws.records[scan.current];
  // Nobody checks the file for us: a draw whose date no calendar can show is not shown.
  if (!rtl::IsSupportedDayCount(record.Datum)) {
    spdlog::warn("Ziehungsdatei: Datum {} in Satz {} nicht darstellbar", record.Datum,
                 scan.current);
    Status->SetText(kBadDateStatus);
    return;
  }
  ClearDrawFileReport(*this);
  aktDatum = wanted_day;
  Zahl7->SetVisible(false);
  Zahl8->SetVisible(true);
  if (scan.form) ShowDraw(*this, record, *scan.form);
  // The cross sum is written from the draw fields as they stand: when the wanted day lies
  // after the last draw they still hold the draw shown before, and the run the calendar
  // starts below writes it anew.
  quersumme->SetText(
      CrossSumText(Datum1, std::accumulate(Zahl.begin(), Zahl.begin() + 6, int64_t{0})));
  if (scan.last_record_form) ShowDraw(*this, record, DrawForm::kLastRecord);

  const std::array<web::Picture*, 8> pictures = {Zahl1, Zahl2, Zahl3, Zahl4,
                                                 Zahl5, Zahl6, Zahl7, Zahl8};
  const bool additional = Zahl7->visible();
  for (std::size_t i = 1; i <= pictures.size(); ++i) {
    const bool known =
        i <= 6 || (i == 7 ? IsKnownAdditionalNumber(Zahl[i]) : IsKnownSuperNumber(Zahl[i]));
    if (known) {
      pictures[i - 1]->SetSrc(BallPictureAddress(Zahl[i]));
    }
    pictures[i - 1]->SetAlt(known ? std::to_string(Zahl[i]) : "unbekannt");
  }
  HideUnknownNumbers(*this);
  Ziehungssatz->SetText(DrawSentence(Datum1, {Zahl[1], Zahl[2], Zahl[3], Zahl[4], Zahl[5], Zahl[6]},
                                     additional ? Zahl[7] : Zahl[8], additional));
  // A calendar on another day runs this selection again for the shown draw, which leaves the
  // same draw and writes its cross sum. Whatever goes wrong there must not keep the tips from
  // being checked. The caption names the calendar's day after the move: the calendar runs the
  // selection nested only so deep, and a file out of date order may leave another draw there.
  const double shown_day = Datum1;
  const std::uint64_t runs_before = IWCalendar1->handler_runs();
  bool moved = true;
  try {
    IWCalendar1->SetDate(shown_day);
  } catch (const std::exception& e) {
    moved = false;
    spdlog::warn("Auswertungskalender nicht auf die Ziehung gesetzt: {}", e.what());
  }
  IWGrid1->SetCaption(kGridCaption + rtl::FormatWeekdayDate(IWCalendar1->date()));
  // After the nested run, which sees only the shown draw's own day.
  if (rtl::IsSupportedDayCount(draws.records.back().Datum)) {
    ShowNewestDraw(*this, draws.records.back().Datum, wanted_day);
  }
  // A nested run that showed a draw ended with the check of every row against the draw fields
  // as they stand now: checking again would write the same.
  const bool checked_by_nested_run =
      moved && IWCalendar1->handler_runs() != runs_before && SelectionChecksTips(draws, shown_day);
  if (!checked_by_nested_run) Komplettcheck();
}

void TIWForm2::IWCalendar2DateChange(double) {
  DatumBis->SetText(rtl::FormatDate(IWCalendar2->date()));
}

void TIWForm2::IWImageButton1AsyncClick(web::Control*) {
  IWCalendar1DateChange(IWCalendar1->date() - kDaysBackToPreviousDraw);
}

void TIWForm2::IWImageButton2AsyncClick(web::Control*) {
  IWCalendar1DateChange(IWCalendar1->date() + kDaysOn);
}

void TIWForm2::IWImageButton11AsyncClick(web::Control*) {
  IWCalendar2->SetDate(StartDateBack(IWCalendar2->date()));
  ShowStartDate(*this);
}

void TIWForm2::IWImageButton12AsyncClick(web::Control*) {
  IWCalendar2->SetDate(StartDateForward(IWCalendar1->date(), IWCalendar2->date()));
  ShowStartDate(*this);
}
