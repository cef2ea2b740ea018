/*
 * ReadApiSettings lays the [Api] and [Kalender] keys of the INI file over the settings it is
 * given, keeping each current value where a key is absent or out of range. Times go through
 * ParseDayTime, so a malformed time also keeps the old value.
 */
#include "api/api_settings.h"

#include <string>

#include "rtl/whole_number.h"

namespace api {
namespace {

void ReadDayTime(const rtl::IniFile& ini, std::string_view key, DayTime& value) {
  if (auto time = ParseDayTime(ini.ReadString("Kalender", key, ""))) value = *time;
}

}  // namespace

std::optional<DayTime> ParseDayTime(std::string_view text) {
  // Exactly five characters with a colon at index 2: "9:05" is refused, and "18:25" gives 18*60+25
  // = 1105.
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const auto hours = rtl::ParseWholeNumber(text.substr(0, 2));
  const auto minutes = rtl::ParseWholeNumber(text.substr(3, 2));
  if (!hours || !minutes || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59) {
    return std::nullopt;
  }
  return *hours * 60 + *minutes;
}

void ReadApiSettings(const rtl::IniFile& ini, ApiSettings& settings) {
  const int per_minute = ini.ReadInteger("Api", "RequestsPerMinute", settings.requests_per_minute);
  // 0 is accepted; a negative value keeps the current rate.
  if (per_minute >= 0) settings.requests_per_minute = per_minute;
  const int weeks = ini.ReadInteger("Kalender", "Wochen", settings.calendar.weeks);
  // Outside 1 to 104 weeks, the current value stays.
  if (weeks >= 1 && weeks <= 104) settings.calendar.weeks = weeks;
  ReadDayTime(ini, "ZiehungMittwoch", settings.calendar.draw_wednesday);
  ReadDayTime(ini, "ZiehungSamstag", settings.calendar.draw_saturday);
  ReadDayTime(ini, "AnnahmeschlussMittwoch", settings.calendar.deadline_wednesday);
  ReadDayTime(ini, "AnnahmeschlussSamstag", settings.calendar.deadline_saturday);
}

}  // namespace api
