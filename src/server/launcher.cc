#include "server/launcher.h"

#include <spdlog/async.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <thread>

#include "rtl/log_value.h"
#include "server/open_file_limit.h"
#include "server/operating_limits.h"
#include "web/http_server.h"

namespace {

// A log file that is rotated by size: a flood of sessions must not fill the disk.
std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> RotatingFile(
    const std::filesystem::path& file, const LogRotation& rotation) {
  return std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
      file.string(), rotation.max_size_bytes, rotation.files);
}

// Lines are written by a thread of the log's own: a worker that gave way (see
// web/worker_pool.h) and is taken off the processor while it writes to a file would keep
// every other thread waiting for the file's lock, the short clicks' workers too. A full
// queue holds the writer up rather than lose lines.
std::shared_ptr<spdlog::logger> AsyncLogger(const std::string& name,
                                            std::vector<spdlog::sink_ptr> sinks) {
  static const bool pool_started = [] {
    spdlog::init_thread_pool(8192, 1);
    return true;
  }();
  (void)pool_started;
  return std::make_shared<spdlog::async_logger>(name, sinks.begin(), sinks.end(),
                                                spdlog::thread_pool(),
                                                spdlog::async_overflow_policy::block);
}

// The console and the log file show the same lines.
void SetUpLog(const std::filesystem::path& log_file, const LogRotation& rotation) {
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stdout_color_sink_mt>()};
  std::string file_problem;
  try {
    sinks.push_back(RotatingFile(log_file, rotation));
  } catch (const spdlog::spdlog_ex& e) {
    file_problem = e.what();
  }
  auto logger = AsyncLogger("kugelwerk", std::move(sinks));
  logger->set_pattern("[%Y-%m-%d %H:%M:%S] %v");
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
  if (!file_problem.empty()) spdlog::warn("Logdatei nicht beschreibbar: {}", file_problem);
}

// The request log: a file of its own beside the executable, not the console.
std::shared_ptr<spdlog::logger> RequestLog(const std::filesystem::path& exe,
                                           const LogRotation& rotation) {
  const std::filesystem::path file = exe.parent_path() / (exe.stem().string() + "-requests.log");
  try {
    auto log = AsyncLogger("requests", {RotatingFile(file, rotation)});
    log->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %v");
    log->flush_on(spdlog::level::warn);
    return log;
  } catch (const spdlog::spdlog_ex& e) {
    spdlog::warn("Anfragelog nicht beschreibbar: {}", e.what());
    return nullptr;
  }
}

// Blocks the stop signals in every thread, so that only WaitForStop() receives them.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

int Cores() { return static_cast<int>(std::max(2u, std::thread::hardware_concurrency())); }

// Two workers per core: two long generations still leave workers for everyone else's
// clicks, which the scheduler then serves between the long ones' time slices.
int DefaultWorkers() { return 2 * Cores(); }

void WaitForStop(const sigset_t& signals) {
  int signal = 0;
  sigwait(&signals, &signal);
}

}  // namespace

int RunStandAlone(TIWServerController& controller, web::Application::PageFactory make_page,
                  ApiFactory make_api) {
  const sigset_t signals = StopSignals();
  const std::filesystem::path exe = ExecutablePath();
  const LogRotation rotation = ReadLogRotation(controller.settings_file());
  SetUpLog(std::filesystem::path(exe).replace_extension(".log"), rotation);
  spdlog::info("{}", controller.DisplayName);
  spdlog::info("{}", controller.Description);
  const std::size_t open_files = RaiseOpenFileLimit();

  web::ApplicationConfig config;
  config.base_path = controller.URLBase;
  config.head_html = controller.HeadHtml();
  config.stylesheets = {"/kw/form2.css", "/kw/balance.css", "/kw/phone.css", "/kw/print.css"};
  config.heading = "Kugelwerk – Tippgenerator für 6 aus 49";
  config.static_dir = exe.parent_path() / "static";
  config.session_cookie = "kw_session_" + controller.CookieOptions.CookieNameSuffix;
  if (controller.Log == TLogMode::loFile) config.request_log = RequestLog(exe, rotation);

  bool started = false;
  std::unique_ptr<web::Application> app;
  std::unique_ptr<web::HttpServer> server;
  try {
    controller.IWServerControllerBaseCreate();
    // The settings are read now: the limits come from the file.
    config.sessions.timeout = std::chrono::minutes(controller.SessionTimeout);
    config.sessions.max_sessions = SessionCeiling(controller.Sessions);
    config.new_sessions_per_minute = controller.Sessions.NewSessionsPerMinute;
    config.trusted_proxies = web::TrustedProxies::Parse(controller.Sessions.TrustedProxies);
    config.workers = controller.Workers > 0 ? controller.Workers : DefaultWorkers();
    if (make_api) config.api = make_api();
    spdlog::info("Höchstens {} Sitzungen, {} Arbeitsthreads", config.sessions.max_sessions,
                 config.workers);
    app = std::make_unique<web::Application>(
        config, [&controller] { return controller.IWServerControllerBaseNewSession(); },
        std::move(make_page));
    server = std::make_unique<web::HttpServer>(*app, controller.Compression.Level);
    const int connections = ConnectionCap(controller.Limits.max_connections, open_files);
    server->LimitConnections(connections);
    spdlog::info("Höchstens {} offene Verbindungen", connections);
    server->Listen("0.0.0.0", static_cast<unsigned short>(controller.Port));
    server->Start(Cores());
    started = true;
    spdlog::info("Server gestartet. Im Browser öffnen: http://localhost:{}{}", controller.Port,
                 controller.URLBase);
  } catch (const std::exception& e) {
    spdlog::error("Error: {}", rtl::LogValue(e.what()));
    spdlog::info("Der Server läuft nicht. Beenden mit Strg+C.");
  }
  WaitForStop(signals);
  spdlog::info("Server wird beendet.");
  if (server) server->Stop();
  return started ? 0 : 1;
}
