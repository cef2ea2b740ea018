#include "web/application.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "rtl/log_value.h"
#include "web/cookies.h"
#include "web/download.h"
#include "web/form_inputs.h"
#include "web/html.h"
#include "web/image.h"
#include "web/same_site.h"
#include "web/security_headers.h"
#include "web/static_files.h"

namespace web {
namespace {

// Event bodies are a few kilobytes; anything far beyond is no browser of ours.
constexpr std::size_t kMaxEventBody = 16 * 1024;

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

std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

std::string AlertElements(const std::vector<std::string>& alerts) {
  std::string out;
  for (const std::string& text : alerts) {
    out += "<div class=\"kw-alert\" hidden>" + EscapeHtml(text) + "</div>";
  }
  return out;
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
      sessions_(config_.sessions),
      new_sessions_(config_.new_sessions_per_minute),
      workers_(config_.workers) {}

Response Application::Handle(const Request& request) {
  Response response = HandleSafely(request);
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
  const bool page_work = (request.method == "POST" && path == base + "event") ||
                         ((request.method == "GET" || request.method == "HEAD") &&
                          (path == base || path.starts_with(base + "image/") ||
                           path.starts_with(base + "download/")));
  // What the API computes for a post (a check of many tips) waits behind the sessions' work.
  if (config_.api && request.method == "POST" && path.starts_with(config_.api_path)) {
    return workers_.PostLow([this, request = std::move(request), done = std::move(done)] {
      done(Handle(request));
    });
  }
  if (!page_work) return done(Handle(request));
  std::shared_ptr<Session> session = FindSession(request);
  // A submitting event answers with the whole page and is mostly a generation: it gives way
  // to the short clicks from its start. The browser says which it is; saying it falsely
  // only puts the sender's own event behind others.
  const WorkerPool::Expect expect =
      request.method == "POST" && FormInputs::Parse(request.body).Get("_mode") == "submit"
          ? WorkerPool::Expect::kLong
          : WorkerPool::Expect::kShort;
  auto task = [this, request = std::move(request), done = std::move(done)] {
    done(Handle(request));
  };
  // Without a live session the work starts one or answers that there is none: it waits
  // behind the work of the sessions that are in use.
  if (session == nullptr) return workers_.PostLow(std::move(task));
  session->queue->Post(workers_, std::move(task), expect);
}

Response Application::HandleSafely(const Request& request) {
  try {
    return Route(request);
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
  if (config_.api && path.starts_with(config_.api_path)) return config_.api(request);
  if (request.method == "GET" || request.method == "HEAD") {
    if (path == base_without_slash || path == "/") return Redirect(302, base);
    if (path == base) return ServePage(request);
    const std::string image_prefix = base + "image/";
    if (path.starts_with(image_prefix)) {
      return ServeImage(request, std::string_view(path).substr(image_prefix.size()));
    }
    const std::string download_prefix = base + "download/";
    if (path.starts_with(download_prefix)) {
      return ServeDownload(request, std::string_view(path).substr(download_prefix.size()));
    }
    return statics_.Serve(request.target, request.accept_encoding, request.if_none_match);
  }
  if (request.method == "POST" && path == base + "event") {
    if (IsCrossSite(request)) {
      spdlog::warn("Ereignis von fremder Seite abgewiesen: {}",
                   rtl::LogValue(request.origin.empty() ? request.fetch_site : request.origin));
      return Text(403, "Anfragen von fremden Seiten werden nicht angenommen.");
    }
    if (request.body.size() > kMaxEventBody) {
      spdlog::warn("Ereignis abgewiesen: {} Bytes", request.body.size());
      return Text(413, "Anfrage zu groß");
    }
    return ServeEvent(request);
  }
  return Text(405, "Methode nicht erlaubt");
}

std::shared_ptr<Session> Application::FindSession(const Request& request, SessionStore::Use use) {
  const auto cookies = ParseCookieHeader(request.cookie_header);
  auto it = cookies.find(config_.session_cookie);
  if (it == cookies.end()) return nullptr;
  return sessions_.Find(it->second, use);
}

std::shared_ptr<Session> Application::StartSession(const Request& request) {
  // The page is created and shown before anyone else can reach its session.
  std::unique_ptr<SessionData> data = make_data_();
  std::unique_ptr<Page> page = make_page_(*data);
  page->SetStaticFiles(&statics_);
  page->SetRequestCookies(ParseCookieHeader(request.cookie_header));
  try {
    page->Create();
    page->Show();
  } catch (const std::exception& e) {
    spdlog::error("Fehler beim Anzeigen der Seite: {}", rtl::LogValue(e.what()));
    page->Alert(std::string("Bei der Verarbeitung ist ein Fehler aufgetreten: ") + e.what());
  }
  page->EndRequest();
  return sessions_.Start(std::move(data), std::move(page));
}

Response Application::ServePage(const Request& request) {
  std::shared_ptr<Session> session = FindSession(request);
  if (session == nullptr) {
    if (!new_sessions_.Admit(config_.trusted_proxies.ClientAddress(request))) {
      Response response = Text(429,
                               "Zu viele neue Sitzungen von dieser Adresse. Bitte in einer "
                               "Minute erneut versuchen.");
      response.headers.emplace_back("Retry-After", "60");
      return response;
    }
    session = StartSession(request);
    if (session == nullptr) {
      Response response = Text(503, "Der Server ist ausgelastet. Bitte später erneut versuchen.");
      response.headers.emplace_back("Retry-After", "10");
      return response;
    }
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
    response.body = Document(page, AlertElements(alerts));
  }
  response.headers.emplace_back("Cache-Control", "no-store");
  AddSessionCookie(response, *session, request);
  return response;
}

Response Application::ServeEvent(const Request& request) {
  const FormInputs inputs = FormInputs::Parse(request.body);
  const bool submit = inputs.Get("_mode") == "submit";
  std::shared_ptr<Session> session = FindSession(request, SessionStore::Use::kEvent);
  if (session == nullptr) {
    // An expired or unknown session: the browser loads the page anew, which starts one.
    if (submit) return Redirect(303, config_.base_path);
    Response response = Text(200, "");
    response.headers.emplace_back("HX-Refresh", "true");
    return response;
  }
  std::lock_guard lock(session->mutex);
  Page& page = *session->page;
  page.SetRequestCookies(ParseCookieHeader(request.cookie_header));
  try {
    page.HandleEvent(inputs);
  } catch (const std::exception& e) {
    spdlog::error("Fehler im Ereignis {} von {}: {}",
                  rtl::LogValue(inputs.Get("_event").value_or("")),
                  rtl::LogValue(inputs.Get("_control").value_or("")), rtl::LogValue(e.what()));
    page.Alert(std::string("Bei der Verarbeitung ist ein Fehler aufgetreten: ") + e.what());
  }
  page.EndRequest();

  Response response;
  for (const Cookie& cookie : page.TakeCookies()) {
    response.headers.emplace_back("Set-Cookie", FormatSetCookie(cookie));
  }
  const auto alerts = page.TakeAlerts();
  const auto redirect = page.TakeRedirect();
  if (submit && redirect) {
    SetReplaceDocument(response, alerts, *redirect);
  } else if (submit) {
    response.body = Document(page, AlertElements(alerts));
  } else {
    std::string messages = AlertElements(alerts);
    if (redirect) {
      messages +=
          "<div class=\"kw-redirect\" hidden data-url=\"" + EscapeHtml(*redirect) + "\"></div>";
    }
    response.body = page.RenderChanges() + "<div id=\"kw-messages\" hx-swap-oob=\"true\">" +
                    messages + "</div>";
  }
  response.headers.emplace_back("Cache-Control", "no-store");
  AddSessionCookie(response, *session, request);
  return response;
}

Response Application::ServeImage(const Request& request, std::string_view rest) {
  std::shared_ptr<Session> session = FindSession(request);
  const std::size_t slash = rest.find('/');
  if (session == nullptr || slash == std::string_view::npos) return Text(404, "Nicht gefunden");
  std::lock_guard lock(session->mutex);
  auto* image = dynamic_cast<Image*>(session->page->FindControl(rest.substr(0, slash)));
  if (image == nullptr || image->version() == 0) return Text(404, "Nicht gefunden");
  Response response;
  response.content_type = "image/png";
  response.body = image->png();
  response.compressible = false;
  // The address names the picture's version, so the browser may keep it.
  response.headers.emplace_back("Cache-Control", "private, max-age=86400, immutable");
  return response;
}

Response Application::ServeDownload(const Request& request, std::string_view name) {
  std::shared_ptr<Session> session = FindSession(request);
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

std::string Application::Document(Page& page, const std::string& messages) {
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
  out += "</head><body><main><h1 class=\"kw-sr\">" + EscapeHtml(config_.heading) +
         "</h1><form id=\"kw-form\" method=\"post\" action=\"" + EscapeHtml(config_.base_path) +
         "event\" autocomplete=\"off\">";
  out += page.RenderWhole();
  out += "</form></main><div id=\"kw-messages\">" + messages + "</div>";
  out += "<div id=\"kw-busy\" aria-hidden=\"true\"></div><div id=\"kw-lock\"></div>";
  out += "</body></html>\n";
  return out;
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
