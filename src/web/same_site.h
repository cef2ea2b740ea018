// Whether a request comes from a page of another site, as the browser names its sender.
// Events change a session's state, so one sent from another site's page (with the session's
// cookie attached by the browser) must change nothing.
#ifndef KUGELWERK_WEB_SAME_SITE_H_
#define KUGELWERK_WEB_SAME_SITE_H_

#include "web/http_types.h"

namespace web {

// True when the request's Origin names another host or port than the one it was sent to
// (its Host, or the host a proxy forwarded; a Host without a port matches any port), or,
// without Origin, when Sec-Fetch-Site says
// anything but "same-origin" or "none". A request with neither header (older clients, tools)
// counts as ours: without those headers nobody can tell, and a browser of today sends them.
bool IsCrossSite(const Request& request);

}  // namespace web

#endif  // KUGELWERK_WEB_SAME_SITE_H_
