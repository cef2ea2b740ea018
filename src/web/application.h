// The web application: routes the requests under the base path to the sessions' pages,
// serves the pages' images and the static files, and keeps the session cookie.
#ifndef KUGELWERK_WEB_APPLICATION_H_
#define KUGELWERK_WEB_APPLICATION_H_

#include <spdlog/logger.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "web/client_address.h"
#include "web/http_types.h"
#include "web/session_rate_limit.h"
#include "web/session_store.h"
#include "web/static_files.h"
#include "web/worker_pool.h"

namespace web {

// Answers a request without a session (the JSON API).
using SessionlessHandler = std::function<Response(const Request&)>;

struct ApplicationConfig {
  std::string base_path = "/";           // with its trailing slash, e.g. "/Kugelwerk/"
  std::string head_html;                 // lines for every page's head
  std::vector<std::string> stylesheets;  // the page's own, after the controls' styles
  std::string heading;                   // the page's one h1, read out but not shown
  std::filesystem::path static_dir;      // files served by path, read once at start
  SessionLimits sessions;
  // New sessions a client address may open per minute; 0: any number.
  int new_sessions_per_minute = 0;
  TrustedProxies trusted_proxies;
  // Threads that run the pages' handlers.
  int workers = 4;
  std::string session_cookie = "kw_session";
  // Where each request is written as one line (method, path, status); none when null.
  std::shared_ptr<spdlog::logger> request_log;
  // Answers every request under api_path (sessionless, made by the program that owns the
  // web layer); with none, those paths are the static files'.
  SessionlessHandler api;
  std::string api_path = "/api/";
};

class Application {
 public:
  using PageFactory = std::function<std::unique_ptr<Page>(SessionData&)>;
  using DataFactory = std::function<std::unique_ptr<SessionData>()>;
  using Done = std::function<void(Response)>;

  Application(ApplicationConfig config, DataFactory make_data, PageFactory make_page);

  // Never throws: anything unexpected becomes an error answer and a log line.
  Response Handle(const Request& request);
  // The same, for the server's I/O threads: what needs a page runs on the workers, one
  // request at a time per session, and `done` gets the answer on a worker; the rest is
  // answered at once.
  void HandleAsync(Request request, Done done);
  // Stops the workers; requests still waiting for one get no answer.
  void StopWorkers() { workers_.Stop(); }
  SessionStore& sessions() { return sessions_; }

 private:
  Response HandleSafely(const Request& request);
  Response Route(const Request& request);
  Response ServePage(const Request& request);
  Response ServeEvent(const Request& request);
  Response ServeImage(const Request& request, std::string_view rest);
  Response ServeDownload(const Request& request, std::string_view name);
  std::shared_ptr<Session> FindSession(const Request& request,
                                       SessionStore::Use use = SessionStore::Use::kLook);
  std::shared_ptr<Session> StartSession(const Request& request);
  std::string Document(Page& page, const std::string& messages);
  void AddSessionCookie(Response& response, const Session& session, const Request& request) const;

  const ApplicationConfig config_;
  const DataFactory make_data_;
  const PageFactory make_page_;
  const StaticFiles statics_;
  SessionStore sessions_;
  SessionRateLimit new_sessions_;
  WorkerPool workers_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_APPLICATION_H_
