#include "server/server_log.h"

#include <spdlog/async.h>
#include <spdlog/spdlog.h>

#include "server/batched_sink.h"
#include "server/console_sink.h"
#include "server/reopenable_file_sink.h"

namespace {

// A file that cannot be opened leaves its log without it; why is said once the log is up.
std::shared_ptr<ReopenableFileSink> OpenFile(const std::filesystem::path& file,
                                             const LogRotation& rotation, std::string& problem) {
  try {
    return std::make_shared<ReopenableFileSink>(file, rotation);
  } catch (const spdlog::spdlog_ex& e) {
    problem = e.what();
    return nullptr;
  }
}

}  // namespace

ServerLog::ServerLog(const ServerLogFiles& files)
    : queue_lines_(files.queue_lines),
      pool_(std::make_shared<spdlog::details::thread_pool>(files.queue_lines, 1)),
      console_(std::make_shared<ConsoleSink>(files.console_fd)),
      previous_(spdlog::default_logger()) {
  std::string log_problem;
  log_file_ = OpenFile(files.log_file, files.rotation, log_problem);
  std::vector<spdlog::sink_ptr> sinks{console_};
  if (log_file_) sinks.push_back(log_file_);
  log_ = std::make_shared<spdlog::async_logger>("kugelwerk", sinks.begin(), sinks.end(), pool_,
                                                spdlog::async_overflow_policy::overrun_oldest);
  log_->set_pattern("[%Y-%m-%d %H:%M:%S] %v");
  log_->flush_on(spdlog::level::info);
  spdlog::set_default_logger(log_);
  if (!log_problem.empty()) spdlog::warn("Logdatei nicht beschreibbar: {}", log_problem);

  if (!files.request_log_file) return;
  std::string request_problem;
  request_file_ = OpenFile(*files.request_log_file, files.rotation, request_problem);
  if (!request_file_) {
    spdlog::warn("Anfragelog nicht beschreibbar: {}", request_problem);
    return;
  }
  // A line per request: gathered in memory and written in batches, so that logging it costs
  // a request neither a wake-up of the log's thread nor a write of its own.
  request_batches_ = std::make_shared<BatchedSink>(request_file_, files.request_batch_bytes);
  request_log_ = std::make_shared<spdlog::logger>("requests", request_batches_);
  request_log_->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %v");
}

ServerLog::~ServerLog() {
  ReportDropped();
  log_->flush();
  if (request_log_) request_log_->flush();
  spdlog::set_default_logger(previous_);
  log_.reset();
  request_log_.reset();
  // The batch still gathered goes to its file.
  request_batches_.reset();
  // The pool's thread writes what is still queued, then ends.
  pool_.reset();
}

void ServerLog::ReopenFiles() {
  for (ReopenableFileSink* file : {log_file_.get(), request_file_.get()}) {
    if (file == nullptr) continue;
    if (std::string problem = file->Reopen(); !problem.empty()) {
      spdlog::warn("Logdatei nicht neu geöffnet: {}", problem);
    }
  }
  spdlog::info("Logdateien neu geöffnet");
}

void ServerLog::ReportDropped() {
  // Said while the queue is still full, the line would be dropped with the others.
  if (pool_->queue_size() > queue_lines_ / 2) return;
  const std::size_t overruns =
      pool_->overrun_counter() + (request_batches_ ? request_batches_->dropped() : 0);
  if (overruns > reported_overruns_) {
    spdlog::warn("{} Logzeilen verworfen: das Protokoll kam nicht nach",
                 overruns - reported_overruns_);
    reported_overruns_ = overruns;
  }
  const std::size_t console_drops = console_->dropped();
  if (console_drops > reported_console_drops_) {
    spdlog::warn("{} Logzeilen nicht auf der Konsole: sie nahm nichts an (nur in der Logdatei)",
                 console_drops - reported_console_drops_);
    reported_console_drops_ = console_drops;
  }
}
