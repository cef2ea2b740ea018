// A small "?" button beside a control that shows a help text in a bubble and hides it
// again, for keyboard and touch, where tooltips do not reach; the control it stands beside
// carries the same text as its tooltip. Opening and closing happen in the browser alone
// (the client script toggles the bubble), so help never costs a round trip.
#ifndef KUGELWERK_WEB_HELP_TOGGLE_H_
#define KUGELWERK_WEB_HELP_TOGGLE_H_

#include <string>

#include "web/control.h"

namespace web {

class HelpToggle : public Control {
 public:
  // Where the bubble opens from the button: near the right edge of a page it must open to
  // the left, near the bottom upwards, to stay inside the page.
  enum class Opens { kDownRight, kDownLeft, kUpRight, kUpLeft };
  // `topic` names what the help is about, for the button's spoken name.
  HelpToggle(Page& page, SharedText name, Control* parent, SharedText topic, SharedText text,
             Opens opens = Opens::kDownRight);
  const std::string& text() const { return text_.str(); }

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  SharedText topic_;
  SharedText text_;
  Opens opens_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_HELP_TOGGLE_H_
