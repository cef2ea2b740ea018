// The section [Sessions] of the settings file: how many sessions the server keeps, how fast
// one client address may open new ones, and which proxies may tell the client's address.
// Every key is optional; the defaults suit one server of 2 cores and 24 GB.
#ifndef KUGELWERK_SERVER_SESSION_SETTINGS_H_
#define KUGELWERK_SERVER_SESSION_SETTINGS_H_

#include <cstddef>
#include <string>

#include "rtl/ini_file.h"

// What one live session holds at most (its page with every control, the session's data and
// the chart it shows), as measured by the page tests, which hold the page to it: about
// 165 KB of controls (with the option help, the calendars' month and year choices and the
// hit balance) and 14 KB of a chart picture of its own, which the shared chart cache spares.
inline constexpr std::size_t kMaxSessionBytes = 192 * 1024;

struct SessionSettings {
  int MaxSessions = 20000;
  int MaxMemoryMB = 1024;
  int NewSessionsPerMinute = 60;  // per client address; 0: no limit
  std::string TrustedProxies;     // addresses, separated by commas
};

// Values that are no whole number, or out of range, take their default.
SessionSettings ReadSessionSettings(const rtl::IniFile& ini);

// The number of sessions the server keeps: MaxSessions, and no more than MaxMemoryMB holds
// at kMaxSessionBytes each.
std::size_t SessionCeiling(const SessionSettings& settings);

#endif  // KUGELWERK_SERVER_SESSION_SETTINGS_H_
