/*
 * Composes an event's answer body: first the changed controls' fragments from the page, then the
 * snapshot element, then the messages box.
 */
#include "web/event_answer.h"

#include "web/html.h"

namespace web {

std::string AlertElements(const std::vector<std::string>& alerts) {
  std::string out;
  for (const std::string& text : alerts) {
    out += "<div class=\"kw-alert\" hidden>" + EscapeHtml(text) + "</div>";
  }
  return out;
}

std::string EventAnswerBody(Page& page, const std::string& snapshot_element,
                            const std::vector<std::string>& alerts,
                            const std::optional<std::string>& redirect) {
  std::string out = page.RenderChanges();
  out += snapshot_element;
  // The messages box is sent with every answer and replaces the old one whole, so an earlier
  // answer's alerts do not stay; with no alerts and no redirect it goes out empty.
  out += "<div id=\"kw-messages\" hx-swap-oob=\"true\">";
  out += AlertElements(alerts);
  if (redirect) {
    out += "<div class=\"kw-redirect\" hidden data-url=\"" + EscapeHtml(*redirect) + "\"></div>";
  }
  out += "</div>";
  return out;
}

}  // namespace web
