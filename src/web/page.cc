/*
 * Finds controls by walking them in creation order, checks an event against name, kind, visibility
 * and binding before dispatching it, and renders changed controls as out-of-band fragments unless
 * the browser already shows the same bytes. Snapshots and their own-field version are remade only
 * when the kept-change counters moved since the last call. Alerts, cookies and the redirect wait
 * in their fields until the application takes them.
 */
#include "web/page.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "rtl/date_text.h"
#include "rtl/log_value.h"
#include "rtl/whole_number.h"
#include "web/form_inputs.h"
#include "web/static_files.h"

namespace web {
namespace {

// The fields of a snapshot named with "_" (page_keeping.h), in their order.
std::string SnapshotOwnFields(std::string_view snapshot) {
  std::string own;
  while (!snapshot.empty()) {
    // The last field has no '&', so find gives npos and min clamps it to the end; e.g.
    // "_v=1&Kept=a&_n=x" yields "_v=1&_n=x&", each kept field followed by '&'.
    const std::size_t end = std::min(snapshot.find('&'), snapshot.size());
    if (snapshot.front() == '_') own.append(snapshot.substr(0, end)).push_back('&');
    snapshot.remove_prefix(std::min(end + 1, snapshot.size()));
  }
  return own;
}

// Control names are ASCII; the page looks names up often enough (every event, and the layout
// while it builds) that a call into the locale for each letter shows.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Only 'A' to 'Z' are folded; any other byte must match exactly.
  constexpr auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// Only these five names parse; any other gives nullopt, and HandleEvent drops the event.
std::optional<EventKind> ParseEventKind(std::string_view text) {
  for (EventKind kind : {EventKind::kClick, EventKind::kChange, EventKind::kCellClick,
                         EventKind::kDateChange, EventKind::kMonthChange}) {
    if (EventKindName(kind) == text) return kind;
  }
  return std::nullopt;
}

// -1 stands for a field that is absent or not a whole number.
int IntField(const FormInputs& inputs, std::string_view name) {
  const auto text = inputs.Get(name);
  const auto value = text ? rtl::ParseWholeNumber(*text) : std::nullopt;
  return value.value_or(-1);
}

// True when any ancestor up to the root still carries its changed flag; RenderChanges then skips
// the control, whose markup that ancestor's fragment carries.
bool HasAncestorIn(const Control& control) {
  for (const Control* p = control.parent(); p != nullptr; p = p->parent()) {
    if (p->changed()) return true;
  }
  return false;
}

}  // namespace

Page::Page(std::string name, std::string base_path) : base_path_(std::move(base_path)) {
  // The root goes through AddNew like every other control, so it is first in controls_ and found
  // by name.
  root_ = AddNew<Region>(std::move(name), nullptr);
}

Page::~Page() = default;

void Page::Register(std::unique_ptr<Control> control) { controls_.push_back(std::move(control)); }

// The first control of that name, as a map keyed by the lower-case name kept the first.
Control* Page::FindControl(std::string_view name) const {
  // Linear walk: among names that differ only in case, the one created first wins.
  for (const auto& control : controls_) {
    if (EqualIgnoringCase(control->name(), name)) return control.get();
  }
  return nullptr;
}

void Page::Bind(const Control& control, EventKind kind, Binding binding) {
  // Matched by control address and kind, so a second Bind replaces the first binding in place.
  for (BoundEvent& bound : bindings_) {
    if (bound.control == &control && bound.kind == kind) {
      bound.binding = std::move(binding);
      return;
    }
  }
  bindings_.push_back({&control, kind, std::move(binding)});
}

const Binding* Page::FindBinding(const Control& control, EventKind kind) const {
  for (const BoundEvent& bound : bindings_) {
    if (bound.control == &control && bound.kind == kind) return &bound.binding;
  }
  return nullptr;
}

void Page::SetCookie(Cookie cookie) {
  // Keyed by name and path together; the same name under another path is a separate cookie.
  for (Cookie& queued : cookies_to_set_) {
    if (queued.name == cookie.name && queued.path == cookie.path) {
      queued = std::move(cookie);
      return;
    }
  }
  cookies_to_set_.push_back(std::move(cookie));
}

std::optional<std::string> Page::RequestCookie(std::string_view name) const {
  auto it = request_cookies_.find(name);
  if (it == request_cookies_.end()) return std::nullopt;
  return it->second;
}

EventOutcome Page::HandleEvent(const FormInputs& inputs) {
  const std::string control_name(inputs.Get("_control").value_or(""));
  const std::string event_name(inputs.Get("_event").value_or(""));
  Control* control = FindControl(control_name);
  const std::optional<EventKind> kind = ParseEventKind(event_name);
  // The lookup ignores case, but an event must name its control exactly as written.
  if (control == nullptr || control->name() != control_name || !kind) {
    spdlog::warn("Ereignis verworfen: unbekanntes Element oder Ereignis ({} / {})",
                 rtl::LogValue(control_name), rtl::LogValue(event_name));
    return EventOutcome::kDropped;
  }
  // What the user sees in the edits and boxes is what the handler reads.
  ApplyInputs(inputs);
  if (!control->Shown()) {
    spdlog::warn("Ereignis verworfen: {} ist verborgen", rtl::LogValue(control_name));
    return EventOutcome::kDropped;
  }
  // A month change is let through without a binding.
  if (*kind != EventKind::kMonthChange && control->FindBinding(*kind) == nullptr) {
    spdlog::warn("Ereignis verworfen: {} hat keine Bindung für {}", rtl::LogValue(control_name),
                 rtl::LogValue(event_name));
    return EventOutcome::kDropped;
  }
  EventArgs args;
  // Fields the browser did not post arrive as -1.
  args.row = IntField(inputs, "row");
  args.col = IntField(inputs, "col");
  args.year = IntField(inputs, "year");
  args.month = IntField(inputs, "month");
  if (*kind == EventKind::kDateChange) {
    // A date change without a parsable ISO date is dropped after the inputs were already applied.
    const auto date = rtl::ParseIsoDate(inputs.Get("date").value_or(""));
    if (!date) {
      spdlog::warn("Ereignis verworfen: {} ohne gültiges Datum", rtl::LogValue(control_name));
      return EventOutcome::kDropped;
    }
    args.date = *date;
  }
  control->Dispatch(*kind, args);
  return EventOutcome::kRan;
}

// Unlike HandleEvent this applies nothing and takes a name that differs in case; anything it
// cannot resolve counts as short.
EventCost Page::CostOf(const FormInputs& inputs) const {
  const std::optional<EventKind> kind = ParseEventKind(inputs.Get("_event").value_or(""));
  const Control* control = FindControl(inputs.Get("_control").value_or(""));
  if (control == nullptr || !kind) return EventCost::kShort;
  const Binding* binding = control->FindBinding(*kind);
  return binding == nullptr ? EventCost::kShort : binding->cost;
}

void Page::ApplyInputs(const FormInputs& inputs) {
  for (const auto& control : controls_) control->ApplyInput(inputs);
}

FormInputs Page::InputsAsShown() const {
  FormInputs inputs;
  for (const auto& control : controls_) control->CollectInput(inputs);
  return inputs;
}

std::string Page::StaticAddress(std::string_view address) const {
  return static_files_ != nullptr ? static_files_->Address(address) : std::string(address);
}

std::string Page::StaticSourceSet(std::string_view address) const {
  return static_files_ != nullptr ? static_files_->SourceSet(address) : std::string();
}

std::string Page::RenderWhole() {
  std::string out;
  out.reserve(128 * 1024);  // the main page, whole, without growing on the way
  root_->Render(out);
  // The browser now holds the whole page, so the record of fragments last sent is dropped and any
  // later change is sent even if it repeats an older fragment.
  for (const auto& control : controls_) control->ForgetSent();
  ClearChanges();
  return out;
}

std::string Page::RenderChanges() {
  std::string out;
  for (Control* control : changed_) {
    // A changed parent brings its children along.
    if (!control->changed() || HasAncestorIn(*control)) continue;
    const std::size_t start = out.size();
    control->Render(out, /*oob=*/true);
    // Hashes only this control's fragment, the bytes from start on.
    const std::size_t digest = std::hash<std::string_view>{}(std::string_view(out).substr(start));
    // A fragment equal to the last one sent is cut back out: e.g. a label sent as "b", set to "c"
    // and back to "b", sends nothing.
    if (control->BrowserShows(digest)) {
      out.resize(start);
    } else {
      control->NoteSent(digest);
    }
  }
  ClearChanges();
  return out;
}

const std::string& Page::KeptSnapshot(const std::function<std::string(const Page&)>& make) {
  // snapshot_made_at_ starts empty, so the first call always makes one; after that only a
  // NoteKeptChange that moved kept_changes_ makes another.
  if (snapshot_made_at_ != kept_changes_) {
    snapshot_ = make(*this);
    snapshot_made_at_ = kept_changes_;
  }
  return snapshot_;
}

std::uint64_t Page::KeptSnapshotVersion(const std::function<std::string(const Page&)>& make,
                                        const std::function<std::string(const Page&)>& make_own) {
  // Only server-only kept changes reopen this; a value the page shows changes kept_changes_ alone
  // and costs nothing here.
  if (own_fields_checked_at_ != server_only_kept_changes_) {
    own_fields_checked_at_ = server_only_kept_changes_;
    // A draw arrow recolours the grid, which the server alone keeps: its answer must learn
    // whether the tips changed, and that costs no walk over every kept value.
    std::string own = make_own ? make_own(*this) : SnapshotOwnFields(KeptSnapshot(make));
    // The version moves only when the own fields' text differs: e.g. label "xa" gives "_v=1&_n=x&"
    // and a new version, then "xb" gives the same text and keeps it.
    if (own != own_fields_) {
      own_fields_ = std::move(own);
      ++own_fields_version_;
    }
  }
  return own_fields_version_;
}

void Page::ClearChanges() {
  // Every control listed as changed has its flag cleared, then the list is emptied for the next
  // request.
  for (Control* control : changed_) control->ClearChanged();
  changed_.clear();
}

}  // namespace web
