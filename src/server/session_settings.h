// The section [Sessions] of the settings file: how many sessions the server keeps, how fast
// one client address may open new ones, and which proxies may tell the client's address.
// Every key is optional; the defaults suit one server of 2 cores and 24 GB.
#ifndef KUGELWERK_SERVER_SESSION_SETTINGS_H_
#define KUGELWERK_SERVER_SESSION_SETTINGS_H_

#include <cstddef>
#include <string>

#include "rtl/ini_file.h"

// What one live session holds at most, as measured by the page tests, which hold the page to
// it: about 40 KB, nearly all of it the page's controls (some 230 objects with their
// bindings) and the texts its clicks changed. The layout's texts are shared by every page and
// the chart pictures by the chart cache. With the cache switched off ([Charts] CacheMB=0)
// each session holds its chart's PNG and points too, about 40 KB more, and MaxMemoryMB
// should leave room for that.
inline constexpr std::size_t kMaxSessionBytes = 64 * 1024;

// What a session in use costs the process, as measured from outside (its resident memory grew
// by 174 to 224 KB a session over a few hundred used sessions): more than what its page holds,
// since the allocator's free pieces between the pages and the threads' own arenas grow with
// them. MaxMemoryMB is charged at this, so that it bounds what the operator sees.
inline constexpr std::size_t kSessionCharge = 224 * 1024;

struct SessionSettings {
  int MaxSessions = 20000;
  int MaxMemoryMB = 1024;
  int NewSessionsPerMinute = 60;  // per client address; 0: no limit
  std::string TrustedProxies;     // addresses, separated by commas
};

// Values that are no whole number, or out of range, take their default.
SessionSettings ReadSessionSettings(const rtl::IniFile& ini);

// The number of sessions the server keeps: MaxSessions, and no more than MaxMemoryMB holds
// at kSessionCharge each.
std::size_t SessionCeiling(const SessionSettings& settings);

#endif  // KUGELWERK_SERVER_SESSION_SETTINGS_H_
