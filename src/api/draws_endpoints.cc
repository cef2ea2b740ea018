/*
 * Serve the draw history from `call.draws`, walking its records from the back so the newest come
 * first and skipping any record without a valid date. Each handler asks DrawsUnavailable before it
 * reads records. DrawOnDay and DrawList check their own input first, so malformed input gives 400
 * even while the draws are unavailable.
 */
#include "api/draws_endpoints.h"

#include <string>

#include "api/draw_json.h"
#include "rtl/date_text.h"
#include "rtl/whole_number.h"

namespace api {
namespace {

constexpr char kDrawsPath[] = "/api/v1/draws";

// The newest draw with a valid date. The file is in date order, oldest first.
const DrawRecord* Latest(const DrawSnapshot& draws) {
  for (auto it = draws.records.rbegin(); it != draws.records.rend(); ++it) {
    if (HasValidDate(*it)) return &*it;
  }
  return nullptr;
}

// A date of the query: absent is `fallback`; anything but YYYY-MM-DD is an error.
std::optional<double> QueryDate(const Call& call, std::string_view key, double fallback,
                                std::optional<Answer>& error) {
  // An empty value counts as present and is parsed, so it gives 400, not the fallback.
  const auto text = call.query.Get(key);
  if (!text) return fallback;
  if (auto day = rtl::ParseIsoDate(*text)) return day;
  // Both dates share one `error`, so when both are malformed the message names "to", the later
  // call.
  error = ErrorAnswer(400, std::string(key) + ": ein Datum der Form JJJJ-MM-TT erwartet.");
  return std::nullopt;
}

}  // namespace

Answer LatestDraw(const Call& call) {
  if (auto unavailable = DrawsUnavailable(call.draws)) return *unavailable;
  const DrawRecord* latest = Latest(call.draws);
  // Also reached for an empty file.
  if (latest == nullptr) return ErrorAnswer(404, "Die Datenbank enthält keine Ziehung.");
  return JsonAnswer(DrawJson(*latest), Caching::kShort);
}

Answer DrawOnDay(const Call& call) {
  const auto day = rtl::ParseIsoDate(call.parameter);
  if (!day) return ErrorAnswer(400, "Das Datum muss die Form JJJJ-MM-TT haben.");
  if (auto unavailable = DrawsUnavailable(call.draws)) return *unavailable;
  for (auto it = call.draws.records.rbegin(); it != call.draws.records.rend(); ++it) {
    // If two records share a date, the one later in the file wins.
    if (HasValidDate(*it) && it->Datum == *day)
      return JsonAnswer(DrawJson(*it), Caching::kImmutable);
  }
  return ErrorAnswer(404, "Am " + rtl::FormatDate(*day) + " gab es keine Ziehung.");
}

Answer DrawList(const Call& call) {
  std::optional<Answer> error;
  // The fallbacks -1e9 and 1e9 lie far outside any day count, so a missing end leaves the window
  // open on that side.
  const auto from = QueryDate(call, "from", -1e9, error);
  const auto to = QueryDate(call, "to", 1e9, error);
  if (error) return *error;
  int limit = kDefaultDrawsPerPage;
  if (const auto text = call.query.Get("limit")) {
    const auto number = rtl::ParseWholeNumber(*text);
    if (!number || *number < 1 || *number > kMaxDrawsPerPage) {
      return ErrorAnswer(400, "limit: eine ganze Zahl von 1 bis 1000 erwartet.");
    }
    limit = *number;
  }
  // Both ends count. `from` equal to `to` is allowed and yields at most that day's draw.
  if (*from > *to) return ErrorAnswer(400, "from darf nicht nach to liegen.");
  if (auto unavailable = DrawsUnavailable(call.draws)) return *unavailable;

  Json draws = Json::array();
  Json next = nullptr;
  for (auto it = call.draws.records.rbegin(); it != call.draws.records.rend(); ++it) {
    if (!HasValidDate(*it) || it->Datum < *from || it->Datum > *to) continue;
    // The loop stops at the first match beyond `limit`, and its date becomes the next page's
    // inclusive `to`. With limit 2 and draws on the 22nd, 19th and 15th, the page shows the 22nd
    // and 19th, and next carries to=…-15, so the 15th opens the next page.
    if (static_cast<int>(draws.size()) == limit) {
      // More remain: the next page ends the day before the oldest one shown.
      std::string address = std::string(kDrawsPath) + "?";
      // `from` is repeated only when the client gave it, so the fallback -1e9 never appears in an
      // address.
      if (call.query.Get("from")) address += "from=" + rtl::FormatIsoDate(*from) + "&";
      address += "to=" + rtl::FormatIsoDate(it->Datum) + "&limit=" + std::to_string(limit);
      next = std::move(address);
      break;
    }
    draws.push_back(DrawJson(*it));
  }
  // Read before the body is built, since `next` is handed to the Json there.
  const bool has_next = !next.is_null();
  Answer answer = JsonAnswer(Json{{"draws", std::move(draws)}, {"next", next}}, Caching::kShort);
  if (has_next)
    answer.headers.emplace_back("Link", "<" + next.get<std::string>() + ">; rel=\"next\"");
  return answer;
}

}  // namespace api
