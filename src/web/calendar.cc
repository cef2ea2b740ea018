#include "web/calendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "rtl/date_text.h"
#include "rtl/day_count.h"
#include "web/html.h"

namespace web {
namespace {

// The handler's own run and the one a date set inside it starts.
constexpr int kMaxNestedHandlerRuns = 2;

constexpr std::array<std::string_view, 12> kMonthNames = {
    "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
constexpr std::array<std::string_view, 7> kWeekdayHeads = {"Mo", "Di", "Mi", "Do",
                                                           "Fr", "Sa", "So"};

// A calendar writes some hundred numbers (days, years): without a string for each.
void AppendNumber(std::string& out, int value) {
  char digits[12];
  out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

void MonthButton(std::string& out, std::string_view css, std::string_view caption, int year,
                 int month) {
  out += "<button type=\"button\" class=\"";
  out += css;
  out += "\" data-kw-event=\"monthchange\" data-year=\"";
  AppendNumber(out, year);
  out += "\" data-month=\"";
  AppendNumber(out, month);
  out += "\">";
  AppendEscapedHtml(out, caption);
  out += "</button>";
}

// Zero-padded to `width` digits, as a date's parts are written: a calendar writes 42 dates.
void AppendPadded(std::string& out, int value, int width) {
  char digits[4];
  for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out.append(digits, static_cast<std::size_t>(width));
}

// "YYYY-MM-DD" as rtl::FormatIsoDate writes it, for the years a calendar shows (1 to 9999).
void AppendIsoDate(std::string& out, const rtl::CivilDate& date) {
  AppendPadded(out, date.year, 4);
  out += '-';
  AppendPadded(out, date.month, 2);
  out += '-';
  AppendPadded(out, date.day, 2);
}

// Years a choice offers when the page names none.
constexpr int kDefaultYearsAround = 10;

// An option named by `text`, or by its value where the text is empty.
void Option(std::string& out, int value, std::string_view text, bool selected) {
  out += "<option value=\"";
  AppendNumber(out, value);
  out += selected ? "\" selected>" : "\">";
  if (text.empty()) {
    AppendNumber(out, value);
  } else {
    out += text;
  }
  out += "</option>";
}

}  // namespace

Calendar::Calendar(Page& page, SharedText name, Control* parent, SharedText caption, double date)
    : Control(page, name, parent), caption_(caption), date_(date) {
  const rtl::CivilDate civil = rtl::CivilFromDayCount(date_);
  shown_year_ = civil.year;
  shown_month_ = civil.month;
  first_choice_year_ = civil.year - kDefaultYearsAround;
  last_choice_year_ = civil.year + kDefaultYearsAround;
}

void Calendar::SetYearChoice(int first, int last) {
  if (first > last) return;
  first_choice_year_ = first;
  last_choice_year_ = last;
}

void Calendar::SetDate(double date) {
  if (date == date_) return;
  if (!rtl::IsSupportedDayCount(date)) {
    throw std::out_of_range("Der Kalender kann dieses Datum nicht anzeigen.");
  }
  date_ = date;
  ShowMonthOfDate();
  MarkChanged();
  const Binding* binding = FindBinding(EventKind::kDateChange);
  if (binding == nullptr || nested_handler_runs_ == kMaxNestedHandlerRuns) return;
  ++nested_handler_runs_;
  ++handler_runs_;
  struct Leave {
    int& runs;
    ~Leave() { --runs; }
  } leave{nested_handler_runs_};
  EventArgs args;
  args.date = date;
  binding->handler(page(), *this, args);
}

void Calendar::ShowMonth(int year, int month) {
  // The first and last year stay out: their month grids would reach past the calendar.
  if (month < 1 || month > 12 || year < 2 || year > 9998) return;
  if (year == shown_year_ && month == shown_month_) return;
  shown_year_ = year;
  shown_month_ = month;
  MarkChanged();
}

void Calendar::ShowMonthOfDate() {
  const rtl::CivilDate civil = rtl::CivilFromDayCount(date_);
  ShowMonth(civil.year, civil.month);
}

void Calendar::Dispatch(EventKind kind, const EventArgs& args) {
  if (kind == EventKind::kDateChange) {
    SetDate(std::floor(args.date));
  } else if (kind == EventKind::kMonthChange) {
    ShowMonth(args.year, args.month);
  }
}

void Calendar::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<div class=\"kw-calendar\"";
  out += attrs;
  out += " data-date=\"" + rtl::FormatIsoDate(date_) + "\">";
  out += "<div class=\"kw-cal-caption\">" + EscapeHtml(caption_) + "</div>";
  if (!note_.empty()) out += "<div class=\"kw-cal-note\">" + EscapeHtml(note_) + "</div>";

  const int prev_year = shown_month_ == 1 ? shown_year_ - 1 : shown_year_;
  const int prev_month = shown_month_ == 1 ? 12 : shown_month_ - 1;
  const int next_year = shown_month_ == 12 ? shown_year_ + 1 : shown_year_;
  const int next_month = shown_month_ == 12 ? 1 : shown_month_ + 1;
  const rtl::CivilDate today = rtl::CivilFromDayCount(rtl::Today());
  out += "<div class=\"kw-cal-nav\">";
  MonthButton(out, "kw-cal-prev", "vorherige", prev_year, prev_month);
  MonthButton(out, "kw-cal-today", "heute", today.year, today.month);
  MonthButton(out, "kw-cal-next", "nächste", next_year, next_month);
  const std::string title =
      std::string(kMonthNames[shown_month_ - 1]) + ' ' + std::to_string(shown_year_);
  out += "</div><div class=\"kw-cal-title\">" + title + "</div>";
  RenderJump(out);

  out += "<table class=\"kw-cal-grid\" role=\"grid\" aria-label=\"" + EscapeHtml(caption_) + ", " +
         title + "\"><thead><tr>";
  for (std::string_view head : kWeekdayHeads) {
    out += "<th>";
    out += head;
    out += "</th>";
  }
  out += "</tr></thead><tbody>";
  // Weeks start on Monday; the grid begins on the Monday on or before the 1st.
  const double first = rtl::DayCountFromCivil({shown_year_, shown_month_, 1});
  const int monday_offset = (rtl::DayOfWeek(first) + 6) % 7;
  double day = first - monday_offset;
  // The same for every day; none without a binding.
  const std::string pick = EventAttributes(EventKind::kDateChange);
  // One day of the shown month takes the keyboard focus (the arrow keys move it): the
  // selected day when it is shown, else the 1st.
  const rtl::CivilDate selected = rtl::CivilFromDayCount(date_);
  const double focus_day =
      selected.year == shown_year_ && selected.month == shown_month_ ? std::floor(date_) : first;
  for (int week = 0; week < 6; ++week) {
    out += "<tr>";
    for (int wd = 0; wd < 7; ++wd, ++day) {
      const rtl::CivilDate civil = rtl::CivilFromDayCount(day);
      const bool is_selected = day == std::floor(date_);
      out += civil.month == shown_month_ ? "<td class=\"kw-day" : "<td class=\"kw-day kw-other";
      out += is_selected ? " kw-selected\"" : "\"";
      if (!pick.empty()) {
        out += pick;
        out += " data-date=\"";
        AppendIsoDate(out, civil);
        out += day == focus_day ? "\" tabindex=\"0\"" : "\" tabindex=\"-1\"";
        out += is_selected ? " aria-selected=\"true\"" : " aria-selected=\"false\"";
        out += " aria-label=\"";
        AppendNumber(out, civil.day);
        out += ". ";
        out += kMonthNames[civil.month - 1];
        out += ' ';
        AppendNumber(out, civil.year);
        out += '"';
      }
      out += '>';
      AppendNumber(out, civil.day);
      out += "</td>";
    }
    out += "</tr>";
    if (rtl::CivilFromDayCount(day).month != shown_month_) break;
  }
  out += "</tbody></table></div>";
}

// A month and a year choice that turn the calendar to any month at once. They carry no
// name, so a posted form never holds them; the client script sends their pair as the
// calendar's month change.
void Calendar::RenderJump(std::string& out) const {
  out +=
      "<div class=\"kw-cal-jump\"><select class=\"kw-cal-month\" data-kw-jump=\"month\" "
      "aria-label=\"Monat anzeigen\" title=\"Monat anzeigen\">";
  for (int month = 1; month <= 12; ++month) {
    Option(out, month, kMonthNames[month - 1], month == shown_month_);
  }
  out +=
      "</select><select class=\"kw-cal-year\" data-kw-jump=\"year\" "
      "aria-label=\"Jahr anzeigen\" title=\"Jahr anzeigen\">";
  const int first = std::min(first_choice_year_, shown_year_);
  const int last = std::max(last_choice_year_, shown_year_);
  // Newest first: the recent years are the ones looked for most.
  for (int year = last; year >= first; --year) {
    Option(out, year, {}, year == shown_year_);
  }
  out += "</select></div>";
}

}  // namespace web
