// The JSON API under /api/v1/: read-only, without session or cookie. A table of routes, each
// a method, a path (its last part may be a parameter, "{date}") and a plain function over the
// shared draw snapshot. Every answer carries an ETag (304 for If-None-Match), Cache-Control,
// and for GET the CORS header that lets any site read it; errors are {"error":"..."} in
// German. A client address is held to RequestsPerMinute; a POST from another site's page is
// refused as the page's events are.
#ifndef KUGELWERK_API_API_ROUTER_H_
#define KUGELWERK_API_API_ROUTER_H_

#include <functional>
#include <span>
#include <string_view>

#include "api/api_settings.h"
#include "api/call.h"
#include "draws/draw_file.h"
#include "web/http_types.h"
#include "web/session_rate_limit.h"

namespace api {

struct Route {
  std::string_view method;  // "GET" (which also answers HEAD) or "POST"
  std::string_view path;    // "/api/v1/draws/{date}"
  std::function<Answer(const Call&)> endpoint;
  // Computes for up to the request budget: runs on a worker, not on the I/O thread.
  bool runs_long = false;
};

// The API's routes; one more endpoint is one more line there.
std::span<const Route> Routes();

// Whether the request goes to a route that computes for long (or to none).
bool RunsLong(const web::Request& request);

class ApiRouter {
 public:
  ApiRouter(ApiSettings settings, const DrawSource& draws);

  // Never throws for a request: anything unexpected is a 500 with a German text.
  web::Response Handle(const web::Request& request);

 private:
  Answer Dispatch(const web::Request& request, std::chrono::steady_clock::time_point started);

  const ApiSettings settings_;
  const DrawSource& draws_;
  web::SessionRateLimit per_address_;
};

}  // namespace api

#endif  // KUGELWERK_API_API_ROUTER_H_
