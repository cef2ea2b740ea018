// GET /api/v1/draws.ics: the coming draw days (Wednesday and Saturday) as an iCalendar feed
// (RFC 5545), each with the Annahmeschluss as its alarm. Times are German local time, named
// with the zone Europe/Berlin, whose rules the feed carries for programs that lack them.
#ifndef KUGELWERK_API_DRAW_CALENDAR_H_
#define KUGELWERK_API_DRAW_CALENDAR_H_

#include <string>

#include "api/api_settings.h"
#include "api/call.h"

namespace api {

// The feed for the draw days from `today` (a whole day count) on, `settings.weeks` weeks long.
std::string DrawCalendar(double today, const CalendarSettings& settings);

Answer DrawCalendarFeed(const Call& call);

}  // namespace api

#endif  // KUGELWERK_API_DRAW_CALENDAR_H_
