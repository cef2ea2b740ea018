/*
 * Reads the [Sessions] section through the ini file and turns MaxSessions and MaxMemoryMB into the
 * one ceiling the server keeps.
 */
#include "server/session_settings.h"

#include <algorithm>

namespace {

int ReadAtLeast(const rtl::IniFile& ini, const char* key, int least, int default_value) {
  const int value = ini.ReadInteger("Sessions", key, default_value);
  // A value below `least` takes the default rather than `least`: MaxSessions=0 gives 20000.
  return value < least ? default_value : value;
}

}  // namespace

SessionSettings ReadSessionSettings(const rtl::IniFile& ini) {
  const SessionSettings defaults;
  SessionSettings settings;
  settings.MaxSessions = ReadAtLeast(ini, "MaxSessions", 1, defaults.MaxSessions);
  settings.MaxMemoryMB = ReadAtLeast(ini, "MaxMemoryMB", 1, defaults.MaxMemoryMB);
  settings.NewSessionsPerMinute =
      ReadAtLeast(ini, "NewSessionsPerMinute", 0, defaults.NewSessionsPerMinute);
  settings.TrustedProxies = ini.ReadString("Sessions", "TrustedProxies", "");
  return settings;
}

std::size_t SessionCeiling(const SessionSettings& settings) {
  // With the default 1024 MB: 1073741824 / 229376 = 4681 sessions, below MaxSessions' 20000, so
  // memory sets the ceiling.
  const std::size_t by_memory =
      static_cast<std::size_t>(settings.MaxMemoryMB) * 1024 * 1024 / kSessionCharge;
  return std::max<std::size_t>(1,
                               std::min(static_cast<std::size_t>(settings.MaxSessions), by_memory));
}
