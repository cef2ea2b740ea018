#include "api/draw_calendar.h"

#include <fmt/format.h>

#include "rtl/day_count.h"

namespace api {
namespace {

constexpr int kWednesday = 3;
constexpr int kSaturday = 6;
// A draw is shown as lasting this long.
constexpr int kDrawMinutes = 10;

// Summer and winter time in Germany since 1996: the last Sundays of March and October.
constexpr char kBerlinZone[] =
    "BEGIN:VTIMEZONE\r\n"
    "TZID:Europe/Berlin\r\n"
    "BEGIN:DAYLIGHT\r\n"
    "TZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\n"
    "TZNAME:CEST\r\n"
    "DTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
    "END:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\n"
    "TZOFFSETFROM:+0200\r\n"
    "TZOFFSETTO:+0100\r\n"
    "TZNAME:CET\r\n"
    "DTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
    "END:STANDARD\r\n"
    "END:VTIMEZONE\r\n";

std::string Compact(const rtl::CivilDate& date) {
  return fmt::format("{:04}{:02}{:02}", date.year, date.month, date.day);
}

std::string ClockText(DayTime time) { return fmt::format("{:02}:{:02}", time / 60, time % 60); }

void AddEvent(std::string& out, double day, DayTime draw, DayTime deadline,
              const std::string& stamp) {
  const std::string date = Compact(rtl::CivilFromDayCount(day));
  const std::string closes = ClockText(deadline);
  // An alarm after the draw would be no use: a deadline set after it rings at the draw.
  const int lead = std::max(0, draw - deadline);
  out += "BEGIN:VEVENT\r\n";
  out += "UID:ziehung-" + date + "@kugelwerk\r\n";
  out += "DTSTAMP:" + stamp + "\r\n";
  out += fmt::format("DTSTART;TZID=Europe/Berlin:{}T{:02}{:02}00\r\n", date, draw / 60, draw % 60);
  out += fmt::format("DURATION:PT{}M\r\n", kDrawMinutes);
  out += "SUMMARY:Ziehung Lotto 6 aus 49\r\n";
  out += "DESCRIPTION:Annahmeschluss " + closes + " Uhr\r\n";
  out += "TRANSP:TRANSPARENT\r\n";
  out += "BEGIN:VALARM\r\n";
  out += "ACTION:DISPLAY\r\n";
  out += "DESCRIPTION:Annahmeschluss Lotto 6 aus 49 um " + closes + " Uhr\r\n";
  out += fmt::format("TRIGGER:-PT{}M\r\n", lead);
  out += "END:VALARM\r\n";
  out += "END:VEVENT\r\n";
}

}  // namespace

std::string DrawCalendar(double today, const CalendarSettings& settings) {
  // The stamp names the day the feed was made, so that the feed of one day is one version.
  const std::string stamp = Compact(rtl::CivilFromDayCount(today)) + "T000000Z";
  std::string out =
      "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID:-//Kugelwerk//Ziehungstage//DE\r\n"
      "CALSCALE:GREGORIAN\r\n"
      "METHOD:PUBLISH\r\n"
      "X-WR-CALNAME:Lotto 6 aus 49: Ziehungstage\r\n"
      "X-WR-TIMEZONE:Europe/Berlin\r\n";
  out += kBerlinZone;
  for (int offset = 0; offset < settings.weeks * 7; ++offset) {
    const double day = today + offset;
    const int weekday = rtl::DayOfWeek(day);
    if (weekday == kWednesday) {
      AddEvent(out, day, settings.draw_wednesday, settings.deadline_wednesday, stamp);
    } else if (weekday == kSaturday) {
      AddEvent(out, day, settings.draw_saturday, settings.deadline_saturday, stamp);
    }
  }
  out += "END:VCALENDAR\r\n";
  return out;
}

Answer DrawCalendarFeed(const Call& call) {
  Answer answer;
  answer.body = DrawCalendar(rtl::Today(), call.settings.calendar);
  answer.content_type = "text/calendar; charset=utf-8";
  answer.caching = Caching::kHour;
  answer.headers.emplace_back("Content-Disposition", "inline; filename=\"ziehungstage.ics\"");
  return answer;
}

}  // namespace api
