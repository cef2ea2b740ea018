/*
 * Handle runs Dispatch, turns any exception into a logged 500, and then builds the web::Response:
 * Cache-Control for every answer, CORS headers for GET and HEAD, and for a 200 read an ETag hashed
 * from the body, answering 304 without a body when If-None-Match holds it. Dispatch answers an
 * OPTIONS preflight first, then admits the client address through the per-address limit, then
 * walks kRoutes in order. The first route whose path and method both fit is called with one draw
 * snapshot. Routes that fit only by path fill the Allow header of a 405; no fitting path gives a
 * 404. RunsLong uses the same table and Match.
 */
#include "api/api_router.h"

#include <spdlog/spdlog.h>

#include "api/check_endpoint.h"
#include "api/draw_calendar.h"
#include "api/draws_endpoints.h"
#include "api/openapi.h"
#include "api/wheel_endpoint.h"
#include "rtl/content_hash.h"
#include "rtl/log_value.h"
#include "web/same_site.h"

namespace api {
namespace {

// Order matters, because the first route that fits wins: "latest" must come before "{date}", which
// would otherwise take "latest" as its parameter.
const Route kRoutes[] = {
    {"GET", "/api/v1/draws/latest", LatestDraw},
    {"GET", "/api/v1/draws/{date}", DrawOnDay},
    {"GET", "/api/v1/draws", DrawList},
    {"GET", "/api/v1/draws.ics", DrawCalendarFeed},
    {"POST", "/api/v1/check", CheckTips, true},
    {"GET", "/api/v1/openapi.json", OpenApiDescription},
    {"GET", "/api/v1/wheel", WheelEndpoint, true},
};

// Where `path` fits `pattern`: with the parameter's text, empty for a route without one.
std::optional<std::string_view> Match(std::string_view pattern, std::string_view path) {
  // Only a parameter at the end of the pattern is supported; for "/api/v1/draws/{date}" the brace
  // is at 14, so "/api/v1/draws/2026-08-22" yields "2026-08-22".
  const std::size_t brace = pattern.find('{');
  if (brace == std::string_view::npos) {
    // An engaged empty view, not nullopt, so that callers can tell "fits without a parameter" from
    // "does not fit".
    return pattern == path ? std::optional<std::string_view>("") : std::nullopt;
  }
  // The prefix check guarantees that the path is at least `brace` long, so the substr below cannot
  // throw.
  if (!path.starts_with(pattern.substr(0, brace))) return std::nullopt;
  const std::string_view rest = path.substr(brace);
  // "/api/v1/draws/" (empty rest) and "/api/v1/draws/a/b" (a slash in the rest) both fail, so the
  // parameter is always one non-empty path segment.
  if (rest.empty() || rest.find('/') != std::string_view::npos) return std::nullopt;
  return rest;
}

// Any value not listed falls through to "no-store"; 31536000 seconds is 365 days.
std::string_view CacheControl(Caching caching) {
  switch (caching) {
    case Caching::kShort:
      return "public, max-age=60";
    case Caching::kHour:
      return "public, max-age=3600";
    case Caching::kImmutable:
      return "public, max-age=31536000, immutable";
    case Caching::kNone:
      break;
  }
  return "no-store";
}

// If-None-Match holds one or more tags, or "*"; weak ones match as well.
bool MatchesTag(std::string_view if_none_match, std::string_view tag) {
  // A tag only counts as a whole list item: before it the start, a space, a comma or '/' (so
  // W/"..." matches); after it the end, a comma or a space.
  if (if_none_match == "*") return true;
  std::size_t at = 0;
  while ((at = if_none_match.find(tag, at)) != std::string_view::npos) {
    const bool starts = at == 0 || if_none_match[at - 1] == ' ' || if_none_match[at - 1] == ',' ||
                        if_none_match[at - 1] == '/';
    const std::size_t end = at + tag.size();
    if (starts &&
        (end == if_none_match.size() || if_none_match[end] == ',' || if_none_match[end] == ' ')) {
      return true;
    }
    // The search resumes past this occurrence, so a later and properly delimited copy of the tag
    // is still found.
    at = end;
  }
  return false;
}

// With no '?', find gives npos and substr keeps the whole target.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

std::string_view QueryOf(const std::string& target) {
  const std::size_t mark = target.find('?');
  // The view points into `target`, which must outlive it; Dispatch passes request.target, which
  // lives for the whole request.
  return mark == std::string::npos ? std::string_view() : std::string_view(target).substr(mark + 1);
}

}  // namespace

std::span<const Route> Routes() { return kRoutes; }

bool RunsLong(const web::Request& request) {
  const std::string path = PathOf(request.target);
  for (const Route& route : kRoutes) {
    // The method must match exactly here, so a HEAD never counts as long-running, and a path
    // without a fitting route gives false.
    if (route.runs_long && route.method == request.method && Match(route.path, path)) return true;
  }
  return false;
}

// per_address_ reads settings_, not the moved-from parameter; this is correct only because
// settings_ is declared before per_address_.
ApiRouter::ApiRouter(ApiSettings settings, const DrawSource& draws)
    : settings_(std::move(settings)), draws_(draws), per_address_(settings_.requests_per_minute) {}

web::Response ApiRouter::Handle(const web::Request& request) {
  // Taken before dispatching, so the request budget of an endpoint also covers the rate limiting
  // and the parsing.
  const auto started = std::chrono::steady_clock::now();
  const bool read = request.method == "GET" || request.method == "HEAD";
  Answer answer;
  // Only the path is logged, not the query string.
  try {
    answer = Dispatch(request, started);
  } catch (const std::exception& e) {
    spdlog::error("Fehler in der API bei {}: {}", rtl::LogValue(PathOf(request.target)),
                  rtl::LogValue(e.what()));
    answer = ErrorAnswer(500, "Interner Fehler");
  }

  web::Response response;
  response.status = answer.status;
  response.content_type = std::move(answer.content_type);
  response.headers = std::move(answer.headers);
  // Added to errors too, so a 4xx or 5xx answer gets "no-store".
  response.headers.emplace_back("Cache-Control", std::string(CacheControl(answer.caching)));
  // Cross-origin read headers go only on GET and HEAD; a POST answer carries none.
  if (read) {
    response.headers.emplace_back("Access-Control-Allow-Origin", "*");
    response.headers.emplace_back("Access-Control-Expose-Headers", "ETag, Link");
  }
  // The tag is a hash of the body, so equal bodies give equal tags; the 304 keeps the headers
  // gathered so far, ETag included, but drops the body.
  if (answer.status == 200 && read) {
    const std::string tag = "\"" + rtl::HexContentHash(answer.body) + "\"";
    response.headers.emplace_back("ETag", tag);
    if (MatchesTag(request.if_none_match, tag)) {
      response.status = 304;
      return response;
    }
  }
  response.body = std::move(answer.body);
  return response;
}

Answer ApiRouter::Dispatch(const web::Request& request,
                           std::chrono::steady_clock::time_point started) {
  const std::string path = PathOf(request.target);
  // Answered before the rate limit and before any route lookup, so a preflight to any path gets a
  // 204.
  if (request.method == "OPTIONS") {
    // The preflight of a reading script from another site; a POST from there stays refused.
    Answer answer;
    answer.status = 204;
    answer.headers = {{"Access-Control-Allow-Origin", "*"},
                      {"Access-Control-Allow-Methods", "GET, HEAD"},
                      {"Access-Control-Allow-Headers", "If-None-Match"},
                      {"Access-Control-Max-Age", "86400"}};
    return answer;
  }
  // Every request other than OPTIONS counts against the limit, including those that end in a 404
  // or a 405.
  if (!per_address_.Admit(settings_.trusted_proxies.ClientAddress(request))) {
    Answer answer = ErrorAnswer(
        429, "Zu viele Anfragen von dieser Adresse. Bitte in einer Minute erneut versuchen.");
    answer.headers.emplace_back("Retry-After", "60");
    return answer;
  }
  // Both sides string views: with a std::string on one side the view would keep a temporary.
  const std::string_view method =
      request.method == "HEAD" ? std::string_view("GET") : std::string_view(request.method);
  // For example, a GET of /api/v1/check fits only the POST route, so the answer is a 405 with
  // "Allow: POST".
  std::string allowed;
  for (const Route& route : kRoutes) {
    const auto parameter = Match(route.path, path);
    if (!parameter) continue;
    if (route.method != method) {
      allowed += (allowed.empty() ? "" : ", ") + std::string(route.method);
      continue;
    }
    // Checked only after a route fits, so a cross-site POST to an unknown path still gets a 404 or
    // a 405.
    if (method == "POST" && web::IsCrossSite(request)) {
      spdlog::warn("API-Anfrage von fremder Seite abgewiesen: {}",
                   rtl::LogValue(request.origin.empty() ? request.fetch_site : request.origin));
      return ErrorAnswer(403, "Anfragen von fremden Seiten werden nicht angenommen.");
    }
    // The query is parsed and the snapshot taken only for the route that is called; the shared_ptr
    // keeps the snapshot alive while the endpoint runs.
    const web::FormInputs query = web::FormInputs::Parse(QueryOf(request.target));
    const std::shared_ptr<const DrawSnapshot> draws = draws_.Snapshot();
    // The Call holds references to the locals `query` and `*draws`, so an endpoint must not keep
    // them beyond its return.
    return route.endpoint(Call{request, *parameter, query, *draws, settings_, started});
  }
  // Reached only when no route fitted both path and method.
  if (!allowed.empty()) {
    Answer answer = ErrorAnswer(405, "Methode nicht erlaubt.");
    answer.headers.emplace_back("Allow", allowed);
    return answer;
  }
  return ErrorAnswer(404, "Diese Adresse gibt es in der API nicht.");
}

}  // namespace api
