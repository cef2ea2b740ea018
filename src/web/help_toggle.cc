#include "web/help_toggle.h"

#include "web/html.h"

namespace web {

HelpToggle::HelpToggle(Page& page, SharedText name, Control* parent, SharedText topic,
                       SharedText text, Opens opens)
    : Control(page, name, parent), topic_(topic), text_(text), opens_(opens) {}

void HelpToggle::RenderElement(std::string& out, const std::string& attrs) const {
  const std::string bubble = EscapeHtml(name()) + "-text";
  out += "<span class=\"kw-help";
  if (opens_ == Opens::kDownLeft || opens_ == Opens::kUpLeft) out += " kw-help-left";
  if (opens_ == Opens::kUpRight || opens_ == Opens::kUpLeft) out += " kw-help-up";
  out += '"';
  out += attrs;
  const std::string spoken = "Hilfe: " + EscapeHtml(topic_.str());
  out +=
      "><button type=\"button\" class=\"kw-help-button\" aria-expanded=\"false\" "
      "aria-controls=\"" +
      bubble + "\" aria-label=\"" + spoken + "\" title=\"" + spoken +
      "\">?</button><span class=\"kw-help-text\" id=\"" + bubble + "\" role=\"note\" hidden>" +
      EscapeHtml(text_.str()) + "</span></span>";
}

}  // namespace web
