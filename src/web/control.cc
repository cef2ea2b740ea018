/*
 * Base behaviour that every control shares. The constructor links each control into a parent/child
 * tree, and visibility holds only when every ancestor is visible. Render writes the common
 * attributes ahead of each subclass's RenderElement. Event bindings live on the Page and are
 * looked up through it. The control tells the page what changed and what kept values changed, and
 * it records a digest of the fragment last sent, clearing that record on related controls.
 */
#include "web/control.h"

#include "web/html.h"
#include "web/page.h"

namespace web {

// The name written into data-kw-event; a value outside the switch gives an empty string.
std::string_view EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::kClick:
      return "click";
    case EventKind::kChange:
      return "change";
    case EventKind::kCellClick:
      return "cellclick";
    case EventKind::kDateChange:
      return "datechange";
    case EventKind::kMonthChange:
      return "monthchange";
  }
  return "";
}

Control::Control(Page& page, SharedText name, Control* parent)
    : page_(page), name_(name), parent_(parent) {
  // Children register with their parent in construction order, which is the order RenderChildren
  // writes them.
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  MarkChanged();
}

bool Control::Shown() const {
  // SetVisible sets only the control's own flag; a hidden ancestor hides everything below it.
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::SetAttribute(std::string_view name, std::string_view value) {
  // Each call appends, so setting the same name twice writes the attribute twice.
  std::string attributes = attributes_;
  attributes += ' ' + EscapeHtml(name) + "=\"" + EscapeHtml(value) + "\"";
  attributes_ = attributes;
}

void Control::Bind(EventKind kind, Binding binding) { page_.Bind(*this, kind, std::move(binding)); }

const Binding* Control::FindBinding(EventKind kind) const { return page_.FindBinding(*this, kind); }

void Control::Dispatch(EventKind kind, const EventArgs& args) {
  if (const Binding* binding = FindBinding(kind)) binding->handler(page_, *this, args);
}

void Control::Render(std::string& out, bool oob) const {
  // The order is id, style, title, added attributes, hidden, then hx-swap-oob for an out-of-band
  // part of an event's answer; RenderElement places this string in its opening tag.
  std::string attrs = " id=\"";
  AppendEscapedHtml(attrs, name_);
  attrs += '"';
  if (!style_.empty()) {
    attrs += " style=\"";
    AppendEscapedHtml(attrs, style_);
    attrs += '"';
  }
  if (!hint_.empty()) {
    attrs += " title=\"";
    AppendEscapedHtml(attrs, hint_);
    attrs += '"';
  }
  attrs += attributes_.str();
  if (!visible_) attrs += " hidden";
  if (oob) attrs += " hx-swap-oob=\"true\"";
  RenderElement(out, attrs);
}

void Control::RenderChildren(std::string& out) const {
  for (const Control* child : children_) child->Render(out);
}

std::string Control::EventAttributes(EventKind kind, std::string_view extra) const {
  const Binding* binding = FindBinding(kind);
  // Empty when the control has no binding for `kind`, which callers such as the calendar test to
  // learn whether to write event markup.
  if (binding == nullptr) return {};
  std::string attrs = " data-kw-event=\"";
  attrs += EventKindName(kind);
  attrs += binding->mode == EventMode::kSubmit ? "\" data-kw-submit" : "\"";
  attrs += extra;
  return attrs;
}

namespace {

// Walks every descendant at any depth, not only the direct children.
void ForgetSentInside(Control& control) {
  for (Control* child : control.children()) {
    child->ForgetSent();
    ForgetSentInside(*child);
  }
}

}  // namespace

// Once this fragment is sent, the records of all ancestors and descendants are cleared, so along
// that line only this control keeps a digest.
void Control::NoteSent(std::size_t fragment_digest) {
  sent_digest_ = fragment_digest;
  for (Control* c = parent_; c != nullptr; c = c->parent_) c->ForgetSent();
  ForgetSentInside(*this);
}

void Control::NoteBrowserChange() {
  // A change made in the browser clears the records from this control up to the root and reports a
  // kept value to the page.
  if (kept_) page_.NoteKeptChange(*kept_);
  for (Control* c = this; c != nullptr; c = c->parent_) c->ForgetSent();
}

void Control::MarkKept(KeptIn where) {
  // The page hears of a kept control only the first time; later calls only change where it is
  // kept.
  if (!kept_) page_.NoteKept(*this);
  kept_ = where;
}

void Control::MarkChanged() {
  if (kept_) page_.NoteKeptChange(*kept_);
  // A kept change is reported on every call, but NoteChanged only once while changed_ stays set.
  if (changed_) return;
  changed_ = true;
  page_.NoteChanged(*this);
}

}  // namespace web
