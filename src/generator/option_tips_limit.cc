#include "generator/option_tips_limit.h"

#include "web/html.h"

std::string TipsLimitMessageHtml() {
  // Escaped although they are our own constants: the label shows its text as HTML.
  return "In der Web-Version sind max." + std::to_string(kMaxTips) +
         " Tipps möglichen. Möchten Sie mehr berechnen nutzen Sie den <a href=\"" +
         web::EscapeHtml(kDesktopEditionAddress) + "\" target=\"_blank\" rel=\"noopener\">" +
         web::EscapeHtml(kDesktopEditionName) + "</a>";
}
