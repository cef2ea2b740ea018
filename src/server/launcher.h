// The stand-alone launcher: the console is the server's control window. It shows the
// banner and the log (the same lines go to the log file), starts the controller and the
// HTTP server, and runs until Ctrl+C or SIGTERM.
#ifndef KUGELWERK_SERVER_LAUNCHER_H_
#define KUGELWERK_SERVER_LAUNCHER_H_

#include <functional>

#include "server/server_controller.h"
#include "web/application.h"

// Makes the handler of /api/, once the controller has read its settings.
using ApiFactory = std::function<web::SessionlessHandler()>;

// Returns the process's exit status: 0 after a clean run, 1 when the start failed.
int RunStandAlone(TIWServerController& controller, web::Application::PageFactory make_page,
                  ApiFactory make_api = nullptr);

#endif  // KUGELWERK_SERVER_LAUNCHER_H_
