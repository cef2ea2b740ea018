#include "api/answer.h"

namespace api {

Answer JsonAnswer(const Json& value, Caching caching) {
  Answer answer;
  // Texts of the draw file are digits and ours are valid UTF-8; a bad byte must still never
  // throw here, so it is replaced.
  answer.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  answer.caching = caching;
  return answer;
}

Answer ErrorAnswer(int status, std::string_view text) {
  Answer answer = JsonAnswer(Json{{"error", text}}, Caching::kNone);
  answer.status = status;
  return answer;
}

}  // namespace api
