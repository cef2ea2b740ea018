// The settings of the JSON API and the draw calendar, from the settings file beside the
// executable. Every key is optional; a missing or unreadable value keeps the default.
//
//   [Api]
//   RequestsPerMinute=600          ; per client address (0: no limit)
//   [Kalender]
//   Wochen=8                       ; weeks of draw days in the calendar
//   ZiehungMittwoch=18:25          ; local time of the draw, German time
//   ZiehungSamstag=19:25
//   AnnahmeschlussMittwoch=18:00   ; the end of ticket sales: the calendar's alarm
//   AnnahmeschlussSamstag=19:00
#ifndef KUGELWERK_API_API_SETTINGS_H_
#define KUGELWERK_API_API_SETTINGS_H_

#include <chrono>
#include <optional>
#include <string_view>

#include "rtl/ini_file.h"
#include "web/client_address.h"

namespace api {

// Minutes since midnight.
using DayTime = int;

struct CalendarSettings {
  int weeks = 8;
  DayTime draw_wednesday = 18 * 60 + 25;
  DayTime draw_saturday = 19 * 60 + 25;
  DayTime deadline_wednesday = 18 * 60;
  DayTime deadline_saturday = 19 * 60;
};

struct ApiSettings {
  int requests_per_minute = 600;
  // The time one request may compute for (the page's request budget).
  std::chrono::milliseconds request_budget{5000};
  web::TrustedProxies trusted_proxies;
  CalendarSettings calendar;
};

// "HH:MM" with 00:00 to 23:59; otherwise nullopt.
std::optional<DayTime> ParseDayTime(std::string_view text);

// The keys of [Api] and [Kalender]; budget and proxies are the server's and left as they are.
void ReadApiSettings(const rtl::IniFile& ini, ApiSettings& settings);

}  // namespace api

#endif  // KUGELWERK_API_API_SETTINGS_H_
