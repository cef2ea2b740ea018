// The server's two logs: the control window's lines (the console and kugelwerk.log) and the
// request log (a file of its own). Lines are written by a thread of the log's own: a worker
// that gave way (see web/worker_pool.h) and is taken off the processor while it writes would
// keep every other thread waiting for the file's lock. Nothing that logs ever waits for that
// thread: a full queue drops its oldest lines and counts them, and the console is written
// without waiting (server/console_sink.h), so a log that cannot keep up never holds up a
// request or the stop. The request log, a line for every request, is gathered in memory and
// written in batches a few times a second (server/batched_sink.h); past its bound it drops
// and counts lines too.
#ifndef KUGELWERK_SERVER_SERVER_LOG_H_
#define KUGELWERK_SERVER_SERVER_LOG_H_

#include <spdlog/logger.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "server/operating_limits.h"

class BatchedSink;
class ConsoleSink;
class ReopenableFileSink;
namespace spdlog::details {
class thread_pool;
}

struct ServerLogFiles {
  std::filesystem::path log_file;
  std::optional<std::filesystem::path> request_log_file;  // none: no request log
  LogRotation rotation;
  int console_fd = 1;
  std::size_t queue_lines = 8192;
  // What the request log gathers at most between two of its writes.
  std::size_t request_batch_bytes = 4 << 20;
};

class ServerLog {
 public:
  // Makes the control window's log spdlog's default logger. A file that cannot be opened is
  // said in the log, and the rest goes on without it.
  explicit ServerLog(const ServerLogFiles& files);
  // Writes what is queued and gives spdlog back the default logger it had before.
  ~ServerLog();
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;

  // Null when there is none.
  std::shared_ptr<spdlog::logger> request_log() const { return request_log_; }

  // Opens the log files anew under their names (SIGHUP, after a rotation tool moved them).
  void ReopenFiles();
  // Says how many lines were dropped since it last said so, once the queue has room again;
  // called now and then (every second in the server).
  void ReportDropped();

 private:
  const std::size_t queue_lines_;
  std::shared_ptr<spdlog::details::thread_pool> pool_;
  std::shared_ptr<ConsoleSink> console_;
  std::shared_ptr<ReopenableFileSink> log_file_;
  std::shared_ptr<ReopenableFileSink> request_file_;
  std::shared_ptr<BatchedSink> request_batches_;
  std::shared_ptr<spdlog::logger> previous_;
  std::shared_ptr<spdlog::logger> log_;
  std::shared_ptr<spdlog::logger> request_log_;
  std::size_t reported_overruns_ = 0;
  std::size_t reported_console_drops_ = 0;
};

#endif  // KUGELWERK_SERVER_SERVER_LOG_H_
