// What an endpoint of the JSON API answers, before the router adds what every answer carries
// (ETag, Cache-Control, CORS).
#ifndef KUGELWERK_API_ANSWER_H_
#define KUGELWERK_API_ANSWER_H_

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace api {

// Keys stay in the order written, as a reader of the answer expects them.
using Json = nlohmann::ordered_json;

// How long a client may keep an answer.
enum class Caching {
  kNone,       // errors and checks: made for one request
  kShort,      // the newest draws: the next draw may come any minute
  kHour,       // the calendar and the description: change with the day or a new version
  kImmutable,  // a past draw never changes
};

struct Answer {
  int status = 200;
  std::string body;
  Caching caching = Caching::kNone;
  std::string content_type = "application/json; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;  // Link, Retry-After, Allow
};

Answer JsonAnswer(const Json& value, Caching caching);
// {"error": text}; `text` is German and says what to do differently.
Answer ErrorAnswer(int status, std::string_view text);

}  // namespace api

#endif  // KUGELWERK_API_ANSWER_H_
