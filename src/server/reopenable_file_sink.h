// A log file rotated by size (a flood of sessions must not fill the disk) that can also be
// opened anew: after a rotation tool has moved it away and sent SIGHUP, the lines go to a
// new file under the old name instead of the moved one.
#ifndef KUGELWERK_SERVER_REOPENABLE_FILE_SINK_H_
#define KUGELWERK_SERVER_REOPENABLE_FILE_SINK_H_

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/operating_limits.h"

class ReopenableFileSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Opens the file (appending); throws spdlog::spdlog_ex when it cannot.
  ReopenableFileSink(std::filesystem::path file, LogRotation rotation);

  // Opens the file anew under its name. Returns what went wrong, empty on success; the old
  // file is kept then.
  std::string Reopen();

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;
  void set_pattern_(const std::string& pattern) override;
  void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override;

 private:
  using File = spdlog::sinks::rotating_file_sink_st;
  std::unique_ptr<File> Open() const;

  const std::filesystem::path path_;
  const LogRotation rotation_;
  std::unique_ptr<File> file_;
};

#endif  // KUGELWERK_SERVER_REOPENABLE_FILE_SINK_H_
