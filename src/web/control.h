// The base of every control of a page: a name that is also its DOM id, a place in the
// control tree, visibility, event bindings and a changed-flag that decides what an
// asynchronous answer carries.
#ifndef KUGELWERK_WEB_CONTROL_H_
#define KUGELWERK_WEB_CONTROL_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/shared_text.h"

namespace web {

class Page;
class Control;
class FormInputs;

enum class EventKind { kClick, kChange, kCellClick, kDateChange, kMonthChange };

// What a browser event carries besides the control and the kind.
struct EventArgs {
  int row = -1;
  int col = -1;
  double date = 0;  // day count of a date change
  int year = 0;     // month turned to, for a calendar's month change
  int month = 0;
};

// Every event answers with the changed controls; a submitting event locks the page until
// its answer is in, an asynchronous one leaves the page to the player meanwhile.
enum class EventMode { kAsync, kSubmit };

// What the server knows of a handler, so that it can choose where the handler runs:
//   - kQuick: it sets a few controls from what the page and the shared draw history hold (an
//     arrow, a date, a tick), well under a millisecond: answered on the I/O thread that read
//     it when its session runs nothing else, since handing it to a worker and back costs more;
//   - kShort: it may compute for milliseconds (a chart drawn, a balance, a wheel): on a worker,
//     lowered once it has computed for a while, so that it never holds up other sessions;
//   - kLong: it searches for seconds (a generation): on threads of its own, apart from the
//     short clicks and first visits, and a session has at most one waiting.
// A handler is short unless bound otherwise: a quick one that computes for long would hold up
// every connection of its I/O thread.
enum class EventCost { kQuick, kShort, kLong };

// A handler is given the page and the control that sent the event, so that it needs to
// capture nothing of them: a page binds many controls, and a std::function whose capture
// fits its own few bytes (a member-function pointer does) costs no allocation per binding.
struct Binding {
  std::function<void(Page& page, Control& sender, const EventArgs& args)> handler;
  EventMode mode = EventMode::kAsync;
  EventCost cost = EventCost::kShort;
};

class Control {
 public:
  Control(Page& page, SharedText name, Control* parent);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible itself and inside visible parents: only such a control takes events.
  bool Shown() const;

  // Placement and look from the page's layout; fixed at creation, so no change mark.
  void SetStyle(SharedText css) { style_ = css; }
  void SetHint(SharedText hint) { hint_ = hint; }
  // An attribute of the outer element for assistive technology (role, aria-*), fixed at
  // creation like the style. Names and values are the server's own.
  void SetAttribute(std::string_view name, std::string_view value);

  // The page keeps the bindings: most controls have none.
  void Bind(EventKind kind, Binding binding);
  const Binding* FindBinding(EventKind kind) const;

  // The control's outer element (and its children). With `oob` it carries hx-swap-oob
  // so that htmx puts it in place of the element with the same id.
  void Render(std::string& out, bool oob = false) const;

  // Runs the handler bound to `kind`; controls with events of their own (a calendar's
  // date pick, a grid's cell click) check the arguments first.
  virtual void Dispatch(EventKind kind, const EventArgs& args);

  // Takes the value the browser posted for this control; marks nothing changed.
  virtual void ApplyInput(const FormInputs&) {}
  // Adds the value a browser would post for this control as it is shown.
  virtual void CollectInput(FormInputs&) const {}

  bool changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }

  // Where a kept value can be read besides the server: a value the page shows as such (an
  // edit's text, a tick, a date, the active tab) the browser reads from the page itself; any
  // other (a grid's rows) only the server's snapshot brings.
  enum class KeptIn { kPage, kServerOnly };

  // What the browser shows of the control, as far as the page knows: the digest of the
  // fragment last sent for it alone. A control that changed and changed back within one event
  // (a run that walks the calendar away and back) renders what the browser shows already,
  // and its fragment is left out of the answer.
  bool BrowserShows(std::size_t fragment_digest) const {
    return sent_digest_ == fragment_digest && sent_digest_ != kUnknownDigest &&
           !ReplacedWheneverChanged();
  }
  // The control's fragment went to the browser: its ancestors' HTML there is no longer what
  // they were sent, and its descendants' is no longer known as fragments of their own.
  void NoteSent(std::size_t fragment_digest);
  // The browser's element is no longer known to be the fragment last sent (it came inside a
  // parent or the whole page, or the player changed it): the next change is sent.
  void ForgetSent() { sent_digest_ = kUnknownDigest; }

  // Part of what the page keeps for a restore (page_keeping.h): a change of its value, by a
  // handler or by what the browser posted, makes the page's kept snapshot stale.
  void MarkKept(KeptIn where);
  // Where the control's kept value can be read; nullopt for a control the snapshot leaves out.
  std::optional<KeptIn> kept() const { return kept_; }

 protected:
  // Writes the element; `attrs` holds id, hidden, style, title and oob, and goes into the
  // outer tag right after the tag name.
  virtual void RenderElement(std::string& out, const std::string& attrs) const = 0;
  void RenderChildren(std::string& out) const;
  // data-kw-* attributes telling the client script which events this control sends.
  std::string EventAttributes(EventKind kind, std::string_view extra = {}) const;
  void MarkChanged();
  // A value the browser posted that differs from the control's, taken without marking it
  // changed: the browser shows what it was never sent.
  void NoteBrowserChange();
  // A control whose element changes in the browser after it arrived (an audio notes that it
  // played) is sent whenever it changed: only a new element starts afresh.
  virtual bool ReplacedWheneverChanged() const { return false; }
  Page& page() const { return page_; }

 private:
  Page& page_;
  SharedText name_;
  Control* parent_;
  std::vector<Control*> children_;
  bool visible_ = true;
  bool changed_ = false;
  std::optional<KeptIn> kept_;
  static constexpr std::size_t kUnknownDigest = 0;
  std::size_t sent_digest_ = kUnknownDigest;
  SharedText style_;
  SharedText hint_;
  SharedText attributes_;  // as written into the tag, each with its leading space
};

std::string_view EventKindName(EventKind kind);

}  // namespace web

#endif  // KUGELWERK_WEB_CONTROL_H_
