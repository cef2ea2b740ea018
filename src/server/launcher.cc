#include "server/launcher.h"

#include <poll.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <thread>

#include "rtl/log_value.h"
#include "server/open_file_limit.h"
#include "server/operating_limits.h"
#include "server/server_log.h"
#include "web/http_server.h"

namespace {

// The signals the main thread takes with sigwait, blocked in every thread (they inherit the
// mask): the stop (Ctrl+C, SIGTERM, SIGQUIT), SIGHUP for opening the log files anew, as
// after a rotation tool moved them or when the control terminal closes, and SIGUSR1, which
// means nothing here and must not end the server.
sigset_t BlockHandledSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGUSR1}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A console whose reader is gone answers a write with an error instead of ending us.
  std::signal(SIGPIPE, SIG_IGN);
  return signals;
}

int Cores() { return static_cast<int>(std::max(2u, std::thread::hardware_concurrency())); }

// Two workers per core: two long generations still leave workers for everyone else's
// clicks, which the scheduler then serves between the long ones' time slices.
int DefaultWorkers() { return 2 * Cores(); }

// Serves until a stop signal comes; says every second what the log had to drop.
void ServeUntilStopped(const sigset_t& signals, ServerLog& log) {
  for (;;) {
    const timespec second{.tv_sec = 1, .tv_nsec = 0};
    const int signal = sigtimedwait(&signals, nullptr, &second);
    log.ReportDropped();
    if (signal == SIGHUP) {
      log.ReopenFiles();
    } else if (signal == SIGUSR1) {
      spdlog::info("Signal SIGUSR1 ohne Bedeutung, der Server läuft weiter");
    } else if (signal > 0) {
      return;
    }
  }
}

// Without a server the process ends. Someone at a terminal gets to read why first: the
// control window waits for Enter (or Ctrl+C); a service manager or a pipe sees the exit.
void ReportNotServing(const sigset_t& signals) {
  if (!isatty(STDIN_FILENO)) {
    spdlog::info("Der Server läuft nicht.");
    return;
  }
  spdlog::info("Der Server läuft nicht. Beenden mit der Eingabetaste oder Strg+C.");
  for (;;) {
    pollfd key{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    if (poll(&key, 1, 200) != 0) return;
    const timespec now{};
    if (sigtimedwait(&signals, nullptr, &now) > 0) return;
  }
}

}  // namespace

int RunStandAlone(TIWServerController& controller, web::Application::PageFactory make_page,
                  web::PageKeeping keeping, std::function<void()> settings_read,
                  std::function<std::string()> health_details, ApiFactory make_api) {
  const sigset_t signals = BlockHandledSignals();
  const std::filesystem::path exe = ExecutablePath();
  ServerLogFiles log_files;
  log_files.log_file = std::filesystem::path(exe).replace_extension(".log");
  log_files.rotation = ReadLogRotation(controller.settings_file());
  // The request log: a file of its own beside the executable, not the console.
  if (controller.Log == TLogMode::loFile) {
    log_files.request_log_file = exe.parent_path() / (exe.stem().string() + "-requests.log");
  }
  ServerLog log(log_files);
  spdlog::info("{}", controller.DisplayName);
  spdlog::info("{}", controller.Description);
  const std::size_t open_files = RaiseOpenFileLimit();

  web::ApplicationConfig config;
  config.base_path = controller.URLBase;
  config.head_html = controller.HeadHtml();
  // The page's style sheets, joined into one file by the build.
  config.stylesheets = {"/kw/page.css"};
  config.heading = "Kugelwerk – Tippgenerator für 6 aus 49";
  config.static_dir = exe.parent_path() / "static";
  config.session_cookie = "kw_session_" + controller.CookieOptions.CookieNameSuffix;
  config.request_log = log.request_log();
  config.keeping = std::move(keeping);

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
    config.long_tasks_per_address = controller.Limits.long_tasks_per_address;
    config.health_details = std::move(health_details);
    if (settings_read) settings_read();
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
  }
  if (!started) {
    ReportNotServing(signals);
    return 1;
  }
  ServeUntilStopped(signals, log);
  spdlog::info("Server wird beendet.");
  server->Stop();
  return 0;
}
