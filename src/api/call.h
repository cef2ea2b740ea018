// One request as an endpoint of the JSON API sees it.
#ifndef KUGELWERK_API_CALL_H_
#define KUGELWERK_API_CALL_H_

#include <chrono>
#include <optional>
#include <string_view>

#include "api/answer.h"
#include "api/api_settings.h"
#include "draws/draw_file.h"
#include "web/form_inputs.h"
#include "web/http_types.h"

namespace api {

struct Call {
  const web::Request& request;
  // The path's last part where the route names one ("/api/v1/draws/{date}").
  std::string_view parameter;
  // The query, decoded as a form is.
  const web::FormInputs& query;
  // The draw file as it stands; one snapshot for the whole request.
  const DrawSnapshot& draws;
  const ApiSettings& settings;
  // When the request started, for the request budget.
  std::chrono::steady_clock::time_point started;
};

// The answer for a missing or unreadable draw file; nullopt when it is there.
std::optional<Answer> DrawsUnavailable(const DrawSnapshot& draws);

}  // namespace api

#endif  // KUGELWERK_API_CALL_H_
