// A browser whose session the server no longer has (a restart, an eviction, the idle time,
// an instance that died behind the proxy) hands over the snapshot it kept of its page. The
// snapshot starts a new session on whichever server meets it, so no instance needs to know
// another's sessions and a restart loses nobody's work.
#include <spdlog/spdlog.h>

#include <exception>

#include "rtl/log_value.h"
#include "web/application.h"
#include "web/form_inputs.h"

namespace web {
namespace {

// A page's snapshot is a few hundred bytes; this leaves room for pages with more controls.
constexpr std::size_t kMaxSnapshot = 8 * 1024;

// Takes the snapshot on the page; false when it breaks any rule, whatever the page threw.
bool TryRestore(const PageKeeping& keeping, Page& page, std::string_view snapshot) {
  if (!keeping.restore || snapshot.empty() || snapshot.size() > kMaxSnapshot) return false;
  try {
    return keeping.restore(page, snapshot);
  } catch (const std::exception& e) {
    spdlog::warn("Schnappschuss verworfen: {}", rtl::LogValue(e.what()));
    return false;
  }
}

}  // namespace

Response Application::ServeRestore(const Request& request) {
  Response response;
  response.content_type = "text/plain; charset=utf-8";
  response.headers.emplace_back("Cache-Control", "no-store");
  // A session in use stays as it is: its page is newer than any snapshot.
  if (std::shared_ptr<Session> current = FindSession(request)) {
    if (current->in_use) {
      response.status = 409;
      response.body = "Die Sitzung besteht noch.";
      return response;
    }
  }
  if (auto refusal = RefuseNewSession(request)) return std::move(*refusal);

  const std::string snapshot(FormInputs::Parse(request.body).Get("snapshot").value_or(""));
  NewPage fresh = MakePage(request);
  const bool restored = TryRestore(config_.keeping, *fresh.page, snapshot);
  if (!restored) {
    spdlog::warn("Schnappschuss verworfen ({} Bytes)", snapshot.size());
    // What a refused snapshot left on its page goes with the page.
    fresh = MakePage(request);
  }
  if (config_.keeping.note) {
    config_.keeping.note(*fresh.page, restored ? RestoreNote::kRestored : RestoreNote::kRefused);
  }
  std::shared_ptr<Session> session = StartSession(std::move(fresh));
  if (session == nullptr) return NoRoomForSession();
  session->in_use = true;
  // The player worked on this page: it lasts as long as a page in use.
  sessions_.Find(session->id, SessionStore::Use::kEvent);
  response.body = restored ? "wiederhergestellt" : "verworfen";
  AddSessionCookie(response, *session, request);
  return response;
}

}  // namespace web
