// GET /api/v1/wheel?numbers=1,2,...&t=3&m=6[&tips=N]: a proven wheel as JSON, by the same
// rules and limits as the tab "Systeme".
#ifndef KUGELWERK_API_WHEEL_ENDPOINT_H_
#define KUGELWERK_API_WHEEL_ENDPOINT_H_

#include <chrono>
#include <string>
#include <string_view>

#include "api/answer.h"
#include "api/call.h"

namespace api {

// `query`: the part of the target after '?'; `budget`: the time the request may take.
Answer AnswerWheel(std::string_view query, std::chrono::milliseconds budget);

// The route's endpoint: the request's query, within what is left of the request budget.
Answer WheelEndpoint(const Call& call);

}  // namespace api

#endif  // KUGELWERK_API_WHEEL_ENDPOINT_H_
