// The web application: routes the requests under the base path to the sessions' pages,
// serves the pages' images and the static files, and keeps the session cookie.
#ifndef KUGELWERK_WEB_APPLICATION_H_
#define KUGELWERK_WEB_APPLICATION_H_

#include <spdlog/logger.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "web/client_address.h"
#include "web/form_inputs.h"
#include "web/http_types.h"
#include "web/long_work_limit.h"
#include "web/page_keeping.h"
#include "web/session_rate_limit.h"
#include "web/session_store.h"
#include "web/static_files.h"
#include "web/worker_pool.h"

namespace web {

// Answers requests without a session (the JSON API). What `runs_long` names computes for up
// to the request budget (a check of many tips, a wheel) and runs with the long work; the rest
// is answered on the I/O thread.
struct SessionlessApi {
  std::function<Response(const Request&)> handle;
  std::function<bool(const Request&)> runs_long;
};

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
  // Long work (generations) a client address may have running or waiting; 0: any amount.
  int long_tasks_per_address = 2;
  // Lines of the application's own for GET /health (the draw file's state); none when empty.
  std::function<std::string()> health_details;
  std::string session_cookie = "kw_session";
  // Where each request is written as one line (method, path, status); none when null.
  std::shared_ptr<spdlog::logger> request_log;
  // How the pages outlive their sessions; unset, a page that lost its session starts afresh.
  PageKeeping keeping;
  // Answers every request under api_path (sessionless, made by the program that owns the
  // web layer); with none, those paths are the static files'.
  SessionlessApi api;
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
  // The same, for the server's I/O threads: what needs a page runs one request at a time per
  // session, and `done` gets the answer on the thread that ran it: on a worker, or at once on
  // the calling thread for what needs no page and for a short event of a session that runs
  // nothing else.
  void HandleAsync(Request request, Done done);
  // Stops the workers; requests still waiting for one get no answer.
  void StopWorkers() { workers_.Stop(); }
  SessionStore& sessions() { return sessions_; }

 private:
  // Answers with what `serve` makes, or with an error answer when it throws; adds the
  // security headers and logs the request.
  Response Answer(const Request& request, const std::function<Response()>& serve);
  Response HandleSafely(const Request& request, const std::function<Response()>& serve);
  Response Route(const Request& request);
  // An event handed to the session's queue, or answered here when it can be (see .cc).
  void HandleEventAsync(Request request, Done done);
  // The answer when an event or restore is refused unseen (from another site, too large);
  // none when it is not. Logs why.
  std::optional<Response> RefuseEvent(const Request& request) const;
  // The page, its pictures and its downloads: `path` under the base path, with the session
  // the request names (null when none).
  Response ServeSessionPath(const Request& request, const std::string& path,
                            std::shared_ptr<Session> session);
  Response ServePage(const Request& request, std::shared_ptr<Session> session);
  // `inputs`: the request's body, parsed; `session`: the one it names, found for an event.
  // `refusal`: the event is not run; its answer shows this text instead.
  Response ServeEvent(const Request& request, const FormInputs& inputs,
                      const std::shared_ptr<Session>& session, std::string_view refusal = {});
  Response ServeImage(std::string_view rest, Session* session);
  // Whether the picture that `rest` (the address after "image/") names can be sent without
  // drawing it first; true for an address that names none.
  bool PictureIsDrawn(Session& session, std::string_view rest);
  // A new session from the snapshot a browser kept of its page (session_restore.cc).
  Response ServeRestore(const Request& request);
  Response ServeDownload(std::string_view name, Session* session);
  std::shared_ptr<Session> FindSession(const Request& request,
                                       SessionStore::Use use = SessionStore::Use::kLook);
  bool CarriesSessionCookie(const Request& request) const;
  struct NewPage {
    std::unique_ptr<SessionData> data;
    std::unique_ptr<Page> page;
  };
  // A page created and shown for a new session; its request is not yet ended.
  NewPage MakePage(const Request& request);
  // Registers a page made by MakePage once its request ended; nullptr when every session is busy.
  std::shared_ptr<Session> StartSession(NewPage fresh);
  // The answer for a request that would start a session while its address opened too many
  // of late; none when it may start one.
  std::optional<Response> RefuseNewSession(const Request& request);
  // The answer when every session is busy and none can give way.
  static Response NoRoomForSession();
  // The hidden element that hands the session's snapshot to the browser; `oob` for an
  // event's answer. Under the session's lock.
  std::string SnapshotElement(const Session& session, bool oob) const;
  // What an event's answer brings of the snapshot: nothing when the browser posted that it
  // holds one of the present version (Page::KeptSnapshotVersion).
  std::string SnapshotUpdate(const Session& session, const FormInputs& inputs) const;
  std::string Document(Session& session, const std::string& messages);
  void AddSessionCookie(Response& response, const Session& session, const Request& request) const;

  const ApplicationConfig config_;
  const DataFactory make_data_;
  const PageFactory make_page_;
  const StaticFiles statics_;
  // Before the sessions: a session's waiting work holds a ticket.
  LongWorkLimit long_work_;
  SessionStore sessions_;
  SessionRateLimit new_sessions_;
  // Last: its tasks go before what they use.
  WorkerPool workers_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_APPLICATION_H_
