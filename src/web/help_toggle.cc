/*
 * Renders a help toggle as a span holding a "?" button and a hidden note. The span's classes pick
 * where the bubble opens: kw-help-left for both left variants, kw-help-up for both upward ones.
 */
#include "web/help_toggle.h"

#include "web/html.h"

namespace web {

HelpToggle::HelpToggle(Page& page, std::string name, Control* parent, std::string topic,
                       std::string text, Opens opens)
    : Control(page, std::move(name), parent),
      topic_(std::move(topic)),
      text_(std::move(text)),
      opens_(opens) {}

void HelpToggle::RenderElement(std::string& out, const std::string& attrs) const {
  // The bubble's id is the escaped control name plus "-text", so "Help" gives "Help-text". The
  // button's aria-controls and the note's id both use it, which ties the two together.
  const std::string bubble = EscapeHtml(name()) + "-text";
  const std::string topic = EscapeHtml(topic_);
  out += "<span class=\"kw-help";
  if (opens_ == Opens::kDownLeft || opens_ == Opens::kUpLeft) out += " kw-help-left";
  if (opens_ == Opens::kUpRight || opens_ == Opens::kUpLeft) out += " kw-help-up";
  out += '"';
  out += attrs;
  // Appended piece by piece: the help texts are long, and a chain of + would copy each of
  // them several times.
  out +=
      "><button type=\"button\" class=\"kw-help-button\" aria-expanded=\"false\" aria-controls=\"";
  out += bubble;
  out += "\" aria-label=\"Hilfe: ";
  out += topic;
  out += "\" title=\"Hilfe: ";
  out += topic;
  out += "\">?</button><span class=\"kw-help-text\" id=\"";
  out += bubble;
  out += "\" role=\"note\" hidden>";
  out += EscapeHtml(text_);
  out += "</span></span>";
}

}  // namespace web
