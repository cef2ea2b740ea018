// The body that answers a page event, whether the page went on or waited locked for it: the
// controls the event changed, each an element that htmx puts in place of its own
// (hx-swap-oob), the snapshot the browser keeps, then the messages box with the alerts in
// their order and a redirect, which the page's script carries out once the swaps are in.
// Every control renders as one element with its own id, so whatever an event changes is
// said this way; the whole page is only for a first visit.
#ifndef KUGELWERK_WEB_EVENT_ANSWER_H_
#define KUGELWERK_WEB_EVENT_ANSWER_H_

#include <optional>
#include <string>
#include <vector>

#include "web/page.h"

namespace web {

// `snapshot_element`: the hidden element that carries the page's snapshot, out of band.
std::string EventAnswerBody(Page& page, const std::string& snapshot_element,
                            const std::vector<std::string>& alerts,
                            const std::optional<std::string>& redirect);

// Each alert's text in an element of class kw-alert, in order.
std::string AlertElements(const std::vector<std::string>& alerts);

}  // namespace web

#endif  // KUGELWERK_WEB_EVENT_ANSWER_H_
