// What bounds the server's use of the machine, from the settings file beside the executable.
// Every key is optional: a missing key, a value that is no number or one below 1 keeps the
// default.
#ifndef KUGELWERK_SERVER_OPERATING_LIMITS_H_
#define KUGELWERK_SERVER_OPERATING_LIMITS_H_

#include <chrono>
#include <cstddef>
#include <filesystem>

#include "rtl/ini_file.h"

struct ServerLimits {
  // [Server] RequestBudgetMs: the processor time one request may search tips for.
  std::chrono::milliseconds request_budget{5000};
  // [Server] LongTasksPerAddress: generations one client address may have running or waiting.
  int long_tasks_per_address = 2;
  // [Draws] MaxFileMB: a larger draw file is not read.
  std::size_t draw_file_max_bytes = std::size_t{64} << 20;
  // [Server] MaxConnections: open connections at most (also held below the open-file limit).
  int max_connections = 10000;
  // [Systeme] TippPreisCent: the price of one tip, for the cost of a wheel.
  int tip_price_cents = 120;
};

struct LogRotation {
  // [Log] MaxSizeMB: a log file is rotated when it reaches this size.
  std::size_t max_size_bytes = std::size_t{10} << 20;
  // [Log] Files: rotated files kept beside the current one.
  std::size_t files = 5;
};

ServerLimits ReadServerLimits(const rtl::IniFile& ini);

// The logs are set up before the controller reads its settings, so their sizes are read on
// their own; without a readable file they are the defaults.
LogRotation ReadLogRotation(const std::filesystem::path& settings_file);

#endif  // KUGELWERK_SERVER_OPERATING_LIMITS_H_
