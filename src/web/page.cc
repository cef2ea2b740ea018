#include "web/page.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "rtl/date_text.h"
#include "rtl/log_value.h"
#include "rtl/whole_number.h"
#include "web/form_inputs.h"

namespace web {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<EventKind> ParseEventKind(std::string_view text) {
  for (EventKind kind : {EventKind::kClick, EventKind::kChange, EventKind::kCellClick,
                         EventKind::kDateChange, EventKind::kMonthChange}) {
    if (EventKindName(kind) == text) return kind;
  }
  return std::nullopt;
}

int IntField(const FormInputs& inputs, std::string_view name) {
  const auto text = inputs.Get(name);
  const auto value = text ? rtl::ParseWholeNumber(*text) : std::nullopt;
  return value.value_or(-1);
}

bool HasAncestorIn(const Control& control) {
  for (const Control* p = control.parent(); p != nullptr; p = p->parent()) {
    if (p->changed()) return true;
  }
  return false;
}

}  // namespace

Page::Page(std::string name, std::string base_path) : base_path_(std::move(base_path)) {
  root_ = AddNew<Region>(std::move(name), nullptr);
}

Page::~Page() = default;

void Page::Register(std::unique_ptr<Control> control) {
  by_lower_name_.emplace(Lower(control->name()), control.get());
  controls_.push_back(std::move(control));
}

Control* Page::FindControl(std::string_view name) const {
  auto it = by_lower_name_.find(Lower(name));
  return it == by_lower_name_.end() ? nullptr : it->second;
}

void Page::SetCookie(Cookie cookie) {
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
  auto it = by_lower_name_.find(Lower(control_name));
  Control* control = it == by_lower_name_.end() ? nullptr : it->second;
  const std::optional<EventKind> kind = ParseEventKind(event_name);
  if (control == nullptr || control->name() != control_name || !kind) {
    spdlog::warn("Ereignis verworfen: unbekanntes Element oder Ereignis ({} / {})",
                 rtl::LogValue(control_name), rtl::LogValue(event_name));
    return EventOutcome::kDropped;
  }
  // What the user sees in the edits and boxes is what the handler reads.
  for (const auto& c : controls_) c->ApplyInput(inputs);
  if (!control->Shown()) {
    spdlog::warn("Ereignis verworfen: {} ist verborgen", rtl::LogValue(control_name));
    return EventOutcome::kDropped;
  }
  if (*kind != EventKind::kMonthChange && control->FindBinding(*kind) == nullptr) {
    spdlog::warn("Ereignis verworfen: {} hat keine Bindung für {}", rtl::LogValue(control_name),
                 rtl::LogValue(event_name));
    return EventOutcome::kDropped;
  }
  EventArgs args;
  args.row = IntField(inputs, "row");
  args.col = IntField(inputs, "col");
  args.year = IntField(inputs, "year");
  args.month = IntField(inputs, "month");
  if (*kind == EventKind::kDateChange) {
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

FormInputs Page::InputsAsShown() const {
  FormInputs inputs;
  for (const auto& control : controls_) control->CollectInput(inputs);
  return inputs;
}

std::string Page::RenderWhole() {
  std::string out;
  out.reserve(128 * 1024);  // the main page, whole, without growing on the way
  root_->Render(out);
  ClearChanges();
  return out;
}

std::string Page::RenderChanges() {
  std::string out;
  for (const Control* control : changed_) {
    // A changed parent brings its children along.
    if (control->changed() && !HasAncestorIn(*control)) control->Render(out, /*oob=*/true);
  }
  ClearChanges();
  return out;
}

void Page::ClearChanges() {
  for (Control* control : changed_) control->ClearChanged();
  changed_.clear();
}

}  // namespace web
