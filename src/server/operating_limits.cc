#include "server/operating_limits.h"

#include <algorithm>

namespace {

int Positive(const rtl::IniFile& ini, const char* section, const char* key, int default_value) {
  const int value = ini.ReadInteger(section, key, default_value);
  return value >= 1 ? value : default_value;
}

}  // namespace

ServerLimits ReadServerLimits(const rtl::IniFile& ini) {
  ServerLimits limits;
  limits.request_budget = std::chrono::milliseconds(
      Positive(ini, "Server", "RequestBudgetMs", static_cast<int>(limits.request_budget.count())));
  limits.max_connections = Positive(ini, "Server", "MaxConnections", limits.max_connections);
  limits.tip_price_cents = Positive(ini, "Systeme", "TippPreisCent", limits.tip_price_cents);
  limits.long_tasks_per_address =
      Positive(ini, "Server", "LongTasksPerAddress", limits.long_tasks_per_address);
  // Up to 4 GB: a larger file is none the server could hold decoded.
  const int default_mb = static_cast<int>(limits.draw_file_max_bytes >> 20);
  limits.draw_file_max_bytes =
      static_cast<std::size_t>(std::min(Positive(ini, "Draws", "MaxFileMB", default_mb), 4096))
      << 20;
  return limits;
}

LogRotation ReadLogRotation(const std::filesystem::path& settings_file) {
  LogRotation rotation;
  const auto ini = rtl::IniFile::Read(settings_file);
  if (!ini) return rotation;
  // Up to 4 GB a file: a size past that is no log anyone reads.
  const int default_mb = static_cast<int>(rotation.max_size_bytes >> 20);
  const int mb = std::min(Positive(*ini, "Log", "MaxSizeMB", default_mb), 4096);
  rotation.max_size_bytes = static_cast<std::size_t>(mb) << 20;
  // spdlog keeps at most 200000 rotated files.
  rotation.files = static_cast<std::size_t>(
      std::min(Positive(*ini, "Log", "Files", static_cast<int>(rotation.files)), 1000));
  return rotation;
}
