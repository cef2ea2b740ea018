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
  const std::string bubble = EscapeHtml(name()) + "-text";
  out += "<span class=\"kw-help";
  if (opens_ == Opens::kDownLeft || opens_ == Opens::kUpLeft) out += " kw-help-left";
  if (opens_ == Opens::kUpRight || opens_ == Opens::kUpLeft) out += " kw-help-up";
  out += '"';
  out += attrs;
  const std::string spoken = "Hilfe: " + EscapeHtml(topic_);
  out +=
      "><button type=\"button\" class=\"kw-help-button\" aria-expanded=\"false\" "
      "aria-controls=\"" +
      bubble + "\" aria-label=\"" + spoken + "\" title=\"" + spoken +
      "\">?</button><span class=\"kw-help-text\" id=\"" + bubble + "\" role=\"note\" hidden>" +
      EscapeHtml(text_) + "</span></span>";
}

}  // namespace web
