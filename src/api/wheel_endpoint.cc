/*
 * Answers wheel requests from a URL query. AnswerWheel splits the query with FormInputs and checks
 * the fields with ParseWheelRequest, then calls BuildWheel with a deadline of now plus the budget.
 * It maps each tip's point indexes back to the chosen numbers before writing the JSON.
 * WheelEndpoint only cuts the query out of the target and works out how much of the request budget
 * remains.
 */
#include "api/wheel_endpoint.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "web/form_inputs.h"
#include "wheels/wheel_builder.h"
#include "wheels/wheel_request.h"

namespace api {
namespace {

std::string_view SourceKey(wheels::Source source) {
  switch (source) {
    case wheels::Source::kFullWheel:
      return "full wheel";
    case wheels::Source::kKnownDesign:
      return "table";
    case wheels::Source::kConstruction:
      return "construction";
    case wheels::Source::kSearch:
      return "search";
  }
  // Reached only for a value outside the four named cases.
  return "search";
}

}  // namespace

Answer AnswerWheel(std::string_view query, std::chrono::milliseconds budget) {
  const web::FormInputs inputs = web::FormInputs::Parse(query);
  const auto numbers = inputs.Get("numbers");
  const auto t = inputs.Get("t");
  const auto m = inputs.Get("m");
  // Checked before parsing, so a missing field gives this example text rather than a parse error.
  if (!numbers || !t || !m) {
    return ErrorAnswer(400,
                       "Bitte numbers, t und m angeben, z. B. numbers=1,2,3,4,5,6,7,8&t=3&m=6.");
  }
  const wheels::ParsedWheelRequest parsed =
      wheels::ParseWheelRequest(*numbers, *t, *m, inputs.Get("tips").value_or(""));
  if (!parsed.request) return ErrorAnswer(400, parsed.error);
  const wheels::WheelRequest& request = *parsed.request;
  const std::optional<wheels::BuiltWheel> built =
      wheels::BuildWheel(static_cast<int>(request.numbers.size()), request.guarantee,
                         request.budget, std::chrono::steady_clock::now() + budget);
  // No wheel within kMaxWheelTips tips was built, so the answer suggests giving `tips` as a bound.
  if (!built) {
    return ErrorAnswer(400, "Für diese Wahl gibt es kein System mit höchstens " +
                                std::to_string(wheels::kMaxWheelTips) +
                                " Tipps. Bitte geben Sie tips an.");
  }
  Json tips = Json::array();
  for (const auto& mask : built->wheel.tips) {
    Json tip = Json::array();
    // Points are indexes into the chosen numbers: points 0 and 2 of [3,5,8,…] give 3 and 8.
    for (int point : wheels::PointsOf(mask)) tip.push_back(request.numbers[point]);
    tips.push_back(std::move(tip));
  }
  return JsonAnswer(Json{{"numbers", request.numbers},
                         {"t", request.guarantee.t},
                         {"m", request.guarantee.m},
                         {"tips", std::move(tips)},
                         {"proven", built->Proven()},
                         {"coverage", built->Proven() ? 1.0 : built->Coverage()},
                         {"source", SourceKey(built->wheel.source)}},
                    Caching::kNone);
}

Answer WheelEndpoint(const Call& call) {
  const std::string& target = call.request.target;
  const std::size_t mark = target.find('?');
  // Without '?' the query is empty, which gives the 400 for missing fields.
  const std::string_view query =
      mark == std::string::npos ? std::string_view() : std::string_view(target).substr(mark + 1);
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - call.started);
  // At least 1 ms even when the budget is used up: with 2000 ms allowed and 2300 spent, the wheel
  // still gets a 1 ms deadline.
  return AnswerWheel(query, std::max(std::chrono::milliseconds(1),
                                     call.settings.request_budget - spent));
}

}  // namespace api
