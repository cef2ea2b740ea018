// A page: the whole state of one browser session. It owns its controls, knows which of
// them changed since the last answer, and collects what the answer carries besides them:
// alerts in order, cookies to set and a redirect.
#ifndef KUGELWERK_WEB_PAGE_H_
#define KUGELWERK_WEB_PAGE_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/control.h"
#include "web/controls.h"
#include "web/form_inputs.h"

namespace web {

class StaticFiles;

struct Cookie {
  std::string name;
  std::string value;
  std::string path = "/";
  int max_age_seconds = 0;  // 0: until the browser closes
};

// What an event asked for, after it ran or was dropped.
enum class EventOutcome { kRan, kDropped };

class Page {
 public:
  // `name` is the id of the page's root element, `base_path` the address the page lives at.
  Page(std::string name, std::string base_path);
  virtual ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // The page's creation and show events, run once when its session starts.
  virtual void Create() {}
  virtual void Show() {}

  template <class T, class... Args>
  T* AddNew(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = control.get();
    Register(std::move(control));
    return raw;
  }
  Region* root() const { return root_; }
  // Controls are looked up without regard to case, as the page's names are written.
  Control* FindControl(std::string_view name) const;
  const std::string& base_path() const { return base_path_; }

  // The server's own files (pictures, sound) are named to the browser with their content
  // version, so that it may keep them for a year; without files, and for addresses of other
  // servers, an address stays as it is.
  void SetStaticFiles(const StaticFiles* files) { static_files_ = files; }
  std::string StaticAddress(std::string_view address) const;
  // The srcset of a picture among the static files held in more than one pixel density;
  // empty for any other address.
  std::string StaticSourceSet(std::string_view address) const;

  // Applies the browser's inputs, then runs the event's handler. An event for an unknown,
  // hidden or unbound control is logged and dropped.
  EventOutcome HandleEvent(const FormInputs& inputs);

  // The cost the handler of the event the inputs name is bound with (short for an event that
  // runs no handler). It reads only what the page set up when it was created, so it may be
  // asked while a handler of the page runs.
  EventCost CostOf(const FormInputs& inputs) const;
  // What the user sees in the edits and boxes, taken over without running anything: for an
  // event that the server turned away, so that its answer keeps what was typed.
  void ApplyInputs(const FormInputs& inputs);

  // The inputs as a browser posts them for the page as it is shown (edits, ticks, tabs).
  FormInputs InputsAsShown() const;

  // Runs after every request the page served; a page drops what it held for one request.
  virtual void EndRequest() {}

  // The answer's parts.
  void Alert(std::string text) { alerts_.push_back(std::move(text)); }
  void RedirectReplace(std::string url) { redirect_ = std::move(url); }
  // A cookie set again in the same answer replaces the earlier value.
  void SetCookie(Cookie cookie);
  std::optional<std::string> RequestCookie(std::string_view name) const;
  void SetRequestCookies(std::map<std::string, std::string, std::less<>> cookies) {
    request_cookies_ = std::move(cookies);
  }

  // Rendering. Both clear the changed-flags of what they rendered. The changes leave out a
  // control whose fragment is the one the browser was last sent for it.
  std::string RenderWhole();
  std::string RenderChanges();
  std::vector<std::string> TakeAlerts() { return std::exchange(alerts_, {}); }
  std::optional<std::string> TakeRedirect() { return std::exchange(redirect_, std::nullopt); }
  std::vector<Cookie> TakeCookies() { return std::exchange(cookies_to_set_, {}); }

  // Called by a control when it changed.
  void NoteChanged(Control& control) { changed_.push_back(&control); }
  // Called by a control when it is first marked kept (Control::MarkKept).
  void NoteKept(Control& control) { kept_controls_.push_back(&control); }
  // The controls marked kept, in the order they were marked: a snapshot reads these few
  // rather than walking the page's few hundred.
  const std::vector<Control*>& kept_controls() const { return kept_controls_; }
  // Called by a kept control (Control::MarkKept) when its value changed.
  void NoteKeptChange(Control::KeptIn where) {
    ++kept_changes_;
    if (where == Control::KeptIn::kServerOnly) ++server_only_kept_changes_;
  }

  // The snapshot of what the page keeps, made by `make` only when a kept control changed
  // since it was made last: most clicks change nothing a snapshot holds, and making one
  // walks every control.
  const std::string& KeptSnapshot(const std::function<std::string(const Page&)>& make);
  // The version of the snapshot's own fields (page_keeping.h), which only the server's
  // snapshot brings: a browser that holds a snapshot of this version reads every other kept
  // value from its page and needs no new one. Looked at again only after a kept value that
  // the page does not show changed (Control::KeptIn): an edit's arrow costs no snapshot.
  // `make_own` writes the own fields alone; where it is empty they are cut from the whole
  // snapshot `make` writes.
  std::uint64_t KeptSnapshotVersion(const std::function<std::string(const Page&)>& make,
                                    const std::function<std::string(const Page&)>& make_own = {});

  // The event bindings of the page's controls (Control::Bind and FindBinding ask here). A
  // second binding of the same event replaces the first.
  void Bind(const Control& control, EventKind kind, Binding binding);
  const Binding* FindBinding(const Control& control, EventKind kind) const;

 private:
  void Register(std::unique_ptr<Control> control);
  void ClearChanges();

  std::string base_path_;
  const StaticFiles* static_files_ = nullptr;
  // The controls, in the order of creation. A page has a few hundred; finding one by name
  // walks them, which costs less than a map of names that every session would carry.
  std::vector<std::unique_ptr<Control>> controls_;
  struct BoundEvent {
    const Control* control;
    EventKind kind;
    Binding binding;
  };
  std::vector<BoundEvent> bindings_;
  Region* root_ = nullptr;
  std::vector<Control*> changed_;
  std::vector<Control*> kept_controls_;
  std::uint64_t kept_changes_ = 0;
  std::uint64_t server_only_kept_changes_ = 0;
  std::optional<std::uint64_t> snapshot_made_at_;
  std::string snapshot_;
  std::optional<std::uint64_t> own_fields_checked_at_;
  std::string own_fields_;
  std::uint64_t own_fields_version_ = 0;
  std::vector<std::string> alerts_;
  std::optional<std::string> redirect_;
  std::vector<Cookie> cookies_to_set_;
  std::map<std::string, std::string, std::less<>> request_cookies_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_PAGE_H_
