// The stand-alone launcher: the console is the server's control window. It shows the
// banner and the log (the same lines go to the log file), starts the controller and the
// HTTP server, and runs until Ctrl+C, SIGTERM or SIGQUIT; SIGHUP opens the log files anew.
#ifndef KUGELWERK_SERVER_LAUNCHER_H_
#define KUGELWERK_SERVER_LAUNCHER_H_

#include <functional>
#include <string>

#include "server/server_controller.h"
#include "web/application.h"

// Makes the handler of /api/, once the controller has read its settings.
using ApiFactory = std::function<web::SessionlessApi()>;

// Returns the process's exit status: 0 after a clean run, 1 when the start failed (the
// process does not stay without a server). `keeping` tells how a page outlives its session;
// `settings_read` runs once the controller has read its settings, before the server takes
// requests; `health_details` adds lines of the application's own to GET /health.
int RunStandAlone(TIWServerController& controller, web::Application::PageFactory make_page,
                  web::PageKeeping keeping, std::function<void()> settings_read = {},
                  std::function<std::string()> health_details = {}, ApiFactory make_api = {});

#endif  // KUGELWERK_SERVER_LAUNCHER_H_
