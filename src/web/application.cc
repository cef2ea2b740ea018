#include "web/application.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <optional>
#include <utility>

#include "rtl/log_value.h"
#include "web/cookies.h"
#include "web/download.h"
#include "web/event_answer.h"
#include "web/form_inputs.h"
#include "web/health.h"
#include "web/html.h"
#include "web/image.h"
#include "web/request_lane.h"
#include "web/same_site.h"
#include "web/security_headers.h"
#include "web/static_files.h"

namespace web {
namespace {

// The field in which an event names the snapshot its browser holds (data-kept of the
// snapshot element).
constexpr std::string_view kKeptField = "_kept";

// Event bodies are a few kilobytes; anything far beyond is no browser of ours.
constexpr std::size_t kMaxEventBody = 16 * 1024;

// For browsers that run no script or keep no cookie the page cannot work: it says so, and the
// script shows the cookie note where the browser reports cookies blocked.
constexpr char kNeedsJavaScript[] =
    "<noscript><p class=\"kw-note\">Diese Seite braucht JavaScript. Bitte schalten Sie "
    "JavaScript für diese Seite ein und laden Sie sie neu.</p></noscript>";
constexpr char kNeedsCookies[] =
    "<p id=\"kw-cookie-note\" class=\"kw-note\" role=\"alert\" hidden>Diese Seite braucht ein "
    "Sitzungs-Cookie, um sich Ihre Tipps und Einstellungen zu merken. Bitte erlauben Sie Cookies "
    "für diese Seite und laden Sie sie neu.</p>";
constexpr char kTooMuchLongWork[] =
    "Von Ihrer Adresse aus laufen bereits so viele Berechnungen, wie der Server gleichzeitig "
    "annimmt. Bitte warten Sie, bis eine davon beendet ist, und versuchen Sie es dann erneut.";

Response Text(int status, std::string text) {
  Response response;
  response.status = status;
  response.content_type = "text/plain; charset=utf-8";
  response.body = std::move(text);
  return response;
}

Response Redirect(int status, std::string location) {
  Response response = Text(status, "");
  response.headers.emplace_back("Location", std::move(location));
  return response;
}

// The page's head for a HEAD without a session: what a GET would carry, without starting one.
Response NewPageHead() {
  Response response;
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

// The image control and the variant of its picture that the part of an address after
// "image/" names; no variant when it names none of the current picture's.
std::pair<Image*, std::optional<PictureVariant>> FindPicture(Page& page, std::string_view rest) {
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return {nullptr, std::nullopt};
  auto* image = dynamic_cast<Image*>(page.FindControl(rest.substr(0, slash)));
  if (image == nullptr) return {nullptr, std::nullopt};
  return {image, image->VariantAt(rest.substr(slash + 1))};
}

// A redirect in replace mode: the new address replaces this page in the history. Its script
// is the only inline one we send, so it runs by the answer's own nonce.
void SetReplaceDocument(Response& response, const std::vector<std::string>& alerts,
                        const std::string& url) {
  const std::string nonce = NewScriptNonce();
  std::string out =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script nonce=\"" + nonce + "\">";
  for (const std::string& text : alerts) out += "alert(" + JsonStringLiteral(text) + ");";
  out += "location.replace(" + JsonStringLiteral(url) + ");</script></head><body></body></html>";
  response.body = std::move(out);
  response.headers.emplace_back("Content-Security-Policy", ContentSecurityPolicy(nonce));
}

}  // namespace

Application::Application(ApplicationConfig config, DataFactory make_data, PageFactory make_page)
    : config_(std::move(config)),
      make_data_(std::move(make_data)),
      make_page_(std::move(make_page)),
      statics_(StaticFiles::Load(config_.static_dir)),
      long_work_(config_.long_tasks_per_address),
      sessions_(config_.sessions),
      new_sessions_(config_.new_sessions_per_minute),
      workers_(config_.workers) {}

Response Application::Handle(const Request& request) {
  return Answer(request, [&] { return Route(request); });
}

Response Application::Answer(const Request& request, const std::function<Response()>& serve) {
  Response response = HandleSafely(request, serve);
  AddSecurityHeaders(response);
  // The path only: queries and cookies may carry what is nobody's business.
  if (config_.request_log) {
    config_.request_log->info("{} {} {}", rtl::LogValue(request.method),
                              rtl::LogValue(PathOf(request.target)), response.status);
  }
  return response;
}

void Application::HandleAsync(Request request, Done done) {
  const std::string path = PathOf(request.target);
  const std::string& base = config_.base_path;
  // What the API computes for a while (a check of many tips, a wheel) goes with the long work.
  if (config_.api.handle && path.starts_with(config_.api_path) && config_.api.runs_long &&
      config_.api.runs_long(request)) {
    return workers_.Post(
        [this, request = std::move(request), done = std::move(done)] { done(Handle(request)); },
        WorkerPool::Lane::kLong);
  }
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool event = request.method == "POST" && path == base + "event";
  const bool restore = request.method == "POST" && path == base + "restore";
  if (event || restore) {
    if (auto refusal = RefuseEvent(request)) {
      return done(Answer(request, [&] { return std::move(*refusal); }));
    }
    if (event) return HandleEventAsync(std::move(request), std::move(done));
  }
  const bool session_work = get && (path == base || path.starts_with(base + "image/") ||
                                    path.starts_with(base + "download/"));
  if (!restore && !session_work) return done(Handle(request));
  // A restore always starts a new session: it is a first visit, whatever cookie it carries.
  std::shared_ptr<Session> session = restore ? nullptr : FindSession(request);
  if (LaneOf(session.get(), nullptr).lane == WorkerPool::Lane::kFirstVisit) {
    return workers_.Post(
        [this, request = std::move(request), done = std::move(done)] { done(Handle(request)); },
        WorkerPool::Lane::kFirstVisit);
  }
  // The task holds its session: one with work waiting or running is never evicted.
  auto serve = [this, session, path, request = std::move(request), done = std::move(done)] {
    done(Answer(request, [&] { return ServeSessionPath(request, path, session); }));
  };
  const std::string image_prefix = base + "image/";
  if (!path.starts_with(image_prefix)) return session->queue->Post(workers_, std::move(serve));
  // A picture already drawn only needs sending: when the session runs nothing else, that is
  // done here, on the I/O thread. One still to draw goes on to a worker.
  session->queue->RunHereOrPost(
      workers_, [this, session, rest = path.substr(image_prefix.size()),
                 serve = std::move(serve)]() mutable {
        if (PictureIsDrawn(*session, rest)) return serve();
        session->queue->Post(workers_, std::move(serve));
      });
}

bool Application::PictureIsDrawn(Session& session, std::string_view rest) {
  std::lock_guard lock(session.mutex);
  const auto [image, variant] = FindPicture(*session.page, rest);
  return !variant || image->IsDrawn(*variant);
}

void Application::HandleEventAsync(Request request, Done done) {
  // The body is parsed and the session looked up here, once, for the lane and the handler.
  auto inputs = std::make_shared<const FormInputs>(FormInputs::Parse(request.body));
  std::shared_ptr<Session> session = FindSession(request, SessionStore::Use::kEvent);
  const RequestLane where = LaneOf(session.get(), inputs.get());
  const WorkerPool::Lane lane = where.lane;
  const std::string client = lane == WorkerPool::Lane::kLong
                                 ? config_.trusted_proxies.ClientAddress(request)
                                 : std::string();
  Done replaced_done = done;
  auto serve = [this, session, inputs, request = std::move(request),
                done = std::move(done)](std::string_view refusal = {}) {
    done(Answer(request, [&] { return ServeEvent(request, *inputs, session, refusal); }));
  };
  // Without a session the answer only sends the browser to the page anew.
  if (session == nullptr) return serve();
  // A quick event of a session that runs nothing else is answered here, on the I/O thread:
  // handing it to a worker and its answer back cost more than the handler itself.
  if (where.in_place) return session->queue->RunHereOrPost(workers_, std::move(serve));
  if (lane == WorkerPool::Lane::kShort) return session->queue->Post(workers_, std::move(serve));
  auto ticket = long_work_.Admit(client);
  if (ticket == nullptr) {
    return session->queue->Post(workers_, [serve = std::move(serve)] { serve(kTooMuchLongWork); });
  }
  // A second long click of the session while the first still waits takes its place; the
  // browser left the first one's answer when it sent the second.
  session->queue->Post(
      workers_, [ticket, serve = std::move(serve)] { serve(); }, lane,
      [done = std::move(replaced_done)] { done(Text(204, "")); });
}

Response Application::HandleSafely(const Request& request, const std::function<Response()>& serve) {
  try {
    return serve();
  } catch (const std::exception& e) {
    spdlog::error("Fehler bei {} {}: {}", rtl::LogValue(request.method),
                  rtl::LogValue(PathOf(request.target)), rtl::LogValue(e.what()));
  } catch (...) {
    spdlog::error("Unbekannter Fehler bei {} {}", rtl::LogValue(request.method),
                  rtl::LogValue(PathOf(request.target)));
  }
  return Text(500, "Interner Fehler");
}

Response Application::Route(const Request& request) {
  const std::string path = PathOf(request.target);
  const std::string& base = config_.base_path;
  const std::string base_without_slash = base.substr(0, base.size() - 1);
  if (config_.api.handle && path.starts_with(config_.api_path)) return config_.api.handle(request);
  if (request.method == "GET" || request.method == "HEAD") {
    if (path == base_without_slash || path == "/") return Redirect(302, base);
    // Answered here, on the I/O thread: it must answer when no worker does.
    if (path == "/health") {
      return HealthAnswer(workers_.CurrentLoad(), sessions_.size(),
                          config_.health_details ? config_.health_details() : "");
    }
    if (path == base || path.starts_with(base + "image/") || path.starts_with(base + "download/")) {
      return ServeSessionPath(request, path, FindSession(request));
    }
    return statics_.Serve(request.target, request.accept_encoding, request.if_none_match);
  }
  const bool event = path == base + "event";
  if (request.method == "POST" && (event || path == base + "restore")) {
    if (auto refusal = RefuseEvent(request)) return std::move(*refusal);
    if (!event) return ServeRestore(request);
    return ServeEvent(request, FormInputs::Parse(request.body),
                      FindSession(request, SessionStore::Use::kEvent));
  }
  return Text(405, "Methode nicht erlaubt");
}

std::optional<Response> Application::RefuseEvent(const Request& request) const {
  if (IsCrossSite(request)) {
    spdlog::warn("Ereignis von fremder Seite abgewiesen: {}",
                 rtl::LogValue(request.origin.empty() ? request.fetch_site : request.origin));
    return Text(403, "Anfragen von fremden Seiten werden nicht angenommen.");
  }
  if (request.body.size() > kMaxEventBody) {
    spdlog::warn("Ereignis abgewiesen: {} Bytes", request.body.size());
    return Text(413, "Anfrage zu groß");
  }
  return std::nullopt;
}

Response Application::ServeSessionPath(const Request& request, const std::string& path,
                                       std::shared_ptr<Session> session) {
  const std::string& base = config_.base_path;
  if (path == base) return ServePage(request, std::move(session));
  const std::string image_prefix = base + "image/";
  if (path.starts_with(image_prefix)) {
    return ServeImage(std::string_view(path).substr(image_prefix.size()), session.get());
  }
  return ServeDownload(
      std::string_view(path).substr(base.size() + std::string_view("download/").size()),
      session.get());
}

std::shared_ptr<Session> Application::FindSession(const Request& request, SessionStore::Use use) {
  const auto cookies = ParseCookieHeader(request.cookie_header);
  auto it = cookies.find(config_.session_cookie);
  if (it == cookies.end()) return nullptr;
  return sessions_.Find(it->second, use);
}

bool Application::CarriesSessionCookie(const Request& request) const {
  return ParseCookieHeader(request.cookie_header).contains(config_.session_cookie);
}

Application::NewPage Application::MakePage(const Request& request) {
  // The page is created and shown before anyone else can reach its session.
  NewPage fresh;
  fresh.data = make_data_();
  fresh.page = make_page_(*fresh.data);
  Page& page = *fresh.page;
  page.SetStaticFiles(&statics_);
  page.SetRequestCookies(ParseCookieHeader(request.cookie_header));
  try {
    page.Create();
    page.Show();
  } catch (const std::exception& e) {
    spdlog::error("Fehler beim Anzeigen der Seite: {}", rtl::LogValue(e.what()));
    page.Alert(std::string("Bei der Verarbeitung ist ein Fehler aufgetreten: ") + e.what());
  }
  return fresh;
}

std::shared_ptr<Session> Application::StartSession(NewPage fresh) {
  fresh.page->EndRequest();
  return sessions_.Start(std::move(fresh.data), std::move(fresh.page));
}

std::optional<Response> Application::RefuseNewSession(const Request& request) {
  if (new_sessions_.Admit(config_.trusted_proxies.ClientAddress(request))) return std::nullopt;
  Response response = Text(429,
                           "Zu viele neue Sitzungen von dieser Adresse. Bitte in einer "
                           "Minute erneut versuchen.");
  response.headers.emplace_back("Retry-After", "60");
  return response;
}

Response Application::NoRoomForSession() {
  Response response = Text(503, "Der Server ist ausgelastet. Bitte später erneut versuchen.");
  response.headers.emplace_back("Retry-After", "10");
  return response;
}

Response Application::ServePage(const Request& request, std::shared_ptr<Session> session) {
  // A HEAD (a link checker, a monitor) learns that the page is there; a session is only
  // for someone who loads it.
  if (session == nullptr && request.method == "HEAD") return NewPageHead();
  const bool new_visit = session == nullptr;
  if (new_visit) {
    if (auto refusal = RefuseNewSession(request)) return std::move(*refusal);
    NewPage fresh = MakePage(request);
    // The browser had a session that is gone. If it kept a snapshot, its script hands it
    // over at once and the note gives way to the restored page; if not, the player learns
    // why the page starts anew.
    if (config_.keeping.note && CarriesSessionCookie(request)) {
      config_.keeping.note(*fresh.page, RestoreNote::kNothingKept);
    }
    session = StartSession(std::move(fresh));
    if (session == nullptr) return NoRoomForSession();
  }
  std::lock_guard lock(session->mutex);
  Page& page = *session->page;
  Response response;
  const auto alerts = page.TakeAlerts();
  for (const Cookie& cookie : page.TakeCookies()) {
    response.headers.emplace_back("Set-Cookie", FormatSetCookie(cookie));
  }
  if (auto url = page.TakeRedirect()) {
    SetReplaceDocument(response, alerts, *url);
  } else {
    response.body = Document(*session, AlertElements(alerts));
    // Every new visitor gets the same page, unless the day or the draw file changed.
    response.alike_for_many = new_visit;
  }
  response.headers.emplace_back("Cache-Control", "no-store");
  AddSessionCookie(response, *session, request);
  return response;
}

Response Application::ServeEvent(const Request& request, const FormInputs& inputs,
                                 const std::shared_ptr<Session>& session,
                                 std::string_view refusal) {
  if (session == nullptr) {
    // An expired or unknown session: the browser loads the page anew, which starts one.
    Response response = Text(200, "");
    response.headers.emplace_back("HX-Refresh", "true");
    return response;
  }
  std::lock_guard lock(session->mutex);
  session->in_use = true;
  Page& page = *session->page;
  page.SetRequestCookies(ParseCookieHeader(request.cookie_header));
  if (!refusal.empty()) {
    page.ApplyInputs(inputs);
    page.Alert(std::string(refusal));
  } else {
    try {
      page.HandleEvent(inputs);
    } catch (const std::exception& e) {
      spdlog::error("Fehler im Ereignis {} von {}: {}",
                    rtl::LogValue(inputs.Get("_event").value_or("")),
                    rtl::LogValue(inputs.Get("_control").value_or("")), rtl::LogValue(e.what()));
      page.Alert(std::string("Bei der Verarbeitung ist ein Fehler aufgetreten: ") + e.what());
    }
  }
  page.EndRequest();

  Response response;
  for (const Cookie& cookie : page.TakeCookies()) {
    response.headers.emplace_back("Set-Cookie", FormatSetCookie(cookie));
  }
  const auto alerts = page.TakeAlerts();
  response.body =
      EventAnswerBody(page, SnapshotUpdate(*session, inputs), alerts, page.TakeRedirect());
  response.headers.emplace_back("Cache-Control", "no-store");
  AddSessionCookie(response, *session, request);
  return response;
}

Response Application::ServeImage(std::string_view rest, Session* session) {
  if (session == nullptr) return Text(404, "Nicht gefunden");
  std::lock_guard lock(session->mutex);
  // Only the current picture's addresses answer, so no address ever shows another picture.
  const auto [image, variant] = FindPicture(*session->page, rest);
  if (!variant) return Text(404, "Nicht gefunden");
  Response response;
  response.content_type = "image/png";
  response.body = image->png(*variant);
  response.compressible = false;
  // The address names what the picture shows, so the browser may keep it.
  response.headers.emplace_back("Cache-Control", "private, max-age=86400, immutable");
  return response;
}

Response Application::ServeDownload(std::string_view name, Session* session) {
  if (session == nullptr) return Text(404, "Nicht gefunden");
  std::lock_guard lock(session->mutex);
  const auto* download = dynamic_cast<const Download*>(session->page->FindControl(name));
  if (download == nullptr) return Text(404, "Nicht gefunden");
  DownloadFile file = download->Make();
  Response response;
  response.content_type = std::move(file.content_type);
  response.body = std::move(file.body);
  // The name is the page's own ASCII text, never the request's.
  response.headers.emplace_back("Content-Disposition",
                                "attachment; filename=\"" + download->file_name() + "\"");
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

std::string Application::Document(Session& session, const std::string& messages) {
  Page& page = *session.page;
  std::string out;
  out.reserve(128 * 1024);
  out += "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">\n";
  out += config_.head_html;
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  // htmx's own indicator <style> would break the Content-Security-Policy; ours does without.
  out += "<meta name=\"htmx-config\" content=\"{&quot;includeIndicatorStyles&quot;:false}\">\n";
  out += "<link rel=\"stylesheet\" href=\"" + statics_.Address("/kw/kugelwerk.css") + "\">\n";
  for (const std::string& sheet : config_.stylesheets) {
    out += "<link rel=\"stylesheet\" href=\"" + EscapeHtml(statics_.Address(sheet)) + "\">\n";
  }
  out += "<script src=\"" + statics_.Address("/kw/htmx.min.js") + "\"></script>\n";
  out += "<script src=\"" + statics_.Address("/kw/kugelwerk.js") + "\"></script>\n";
  out += "<script src=\"" + statics_.Address("/kw/keyboard.js") + "\"></script>\n";
  out += "</head><body><main><h1 class=\"kw-sr\">" + EscapeHtml(config_.heading) + "</h1>";
  out += kNeedsJavaScript;
  out += kNeedsCookies;
  out += "<form id=\"kw-form\" method=\"post\" action=\"" + EscapeHtml(config_.base_path) +
         "event\" autocomplete=\"off\">";
  out += page.RenderWhole();
  out += "</form></main>" + SnapshotElement(session, false);
  out += "<div id=\"kw-messages\">" + messages + "</div>";
  out += "<div id=\"kw-busy\" aria-hidden=\"true\"></div><div id=\"kw-lock\"></div>";
  out += "</body></html>\n";
  return out;
}

std::string Application::SnapshotElement(const Session& session, bool oob) const {
  std::string out = "<div id=\"kw-snapshot\" hidden";
  if (oob) out += " hx-swap-oob=\"true\"";
  // A page nobody used yet has nothing the browser should keep in place of what it kept.
  if (session.in_use && config_.keeping.snapshot) {
    out += " data-kept=\"" +
           std::to_string(session.page->KeptSnapshotVersion(config_.keeping.snapshot,
                                                            config_.keeping.own_fields)) +
           "\"";
    out += " data-snapshot=\"" + EscapeHtml(session.page->KeptSnapshot(config_.keeping.snapshot)) +
           "\"";
  }
  return out + "></div>";
}

std::string Application::SnapshotUpdate(const Session& session, const FormInputs& inputs) const {
  // The browser reads every other kept value from its page (kugelwerk.js), so most clicks,
  // an option's arrow among them, need none: the snapshot is most of such an answer.
  const std::optional<std::string_view> held = inputs.Get(kKeptField);
  if (session.in_use && config_.keeping.snapshot && held &&
      *held == std::to_string(session.page->KeptSnapshotVersion(config_.keeping.snapshot,
                                                                config_.keeping.own_fields))) {
    return {};
  }
  return SnapshotElement(session, true);
}

void Application::AddSessionCookie(Response& response, const Session& session,
                                   const Request& request) const {
  Cookie cookie{config_.session_cookie, session.id, config_.base_path,
                static_cast<int>(config_.sessions.timeout.count() * 60)};
  std::string header = FormatSetCookie(cookie) + "; HttpOnly";
  // Behind a proxy that speaks HTTPS to the browser the id never needs to travel in clear.
  if (config_.trusted_proxies.ForwardedHttps(request)) header += "; Secure";
  response.headers.emplace_back("Set-Cookie", std::move(header));
}

}  // namespace web
