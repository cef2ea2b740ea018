#include "api/wheel_endpoint.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "web/form_inputs.h"
#include "wheels/wheel_builder.h"
#include "wheels/wheel_request.h"

namespace api {
namespace {

// A JSON string literal; the texts are our own German ones, escaped all the same.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

WheelAnswer Error(std::string_view text) { return {400, "{\"error\":" + JsonString(text) + "}"}; }

std::string SourceKey(wheels::Source source) {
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
  return "search";
}

std::string Coverage(const wheels::BuiltWheel& built) {
  if (built.Proven()) return "1.0";
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, built.Coverage()).ptr;
  return std::string(digits, end);
}

std::string NumberArray(const std::vector<int>& numbers) {
  std::string out = "[";
  for (size_t i = 0; i < numbers.size(); ++i) {
    out += (i == 0 ? "" : ",") + std::to_string(numbers[i]);
  }
  return out + "]";
}

}  // namespace

WheelAnswer AnswerWheel(std::string_view query, std::chrono::milliseconds budget) {
  const web::FormInputs inputs = web::FormInputs::Parse(query);
  const auto numbers = inputs.Get("numbers");
  const auto t = inputs.Get("t");
  const auto m = inputs.Get("m");
  if (!numbers || !t || !m) {
    return Error("Bitte numbers, t und m angeben, z. B. numbers=1,2,3,4,5,6,7,8&t=3&m=6.");
  }
  const wheels::ParsedWheelRequest parsed =
      wheels::ParseWheelRequest(*numbers, *t, *m, inputs.Get("tips").value_or(""));
  if (!parsed.request) return Error(parsed.error);
  const wheels::WheelRequest& request = *parsed.request;
  const std::optional<wheels::BuiltWheel> built =
      wheels::BuildWheel(static_cast<int>(request.numbers.size()), request.guarantee,
                         request.budget, std::chrono::steady_clock::now() + budget);
  if (!built) {
    return Error("Für diese Wahl gibt es kein System mit höchstens " +
                 std::to_string(wheels::kMaxWheelTips) + " Tipps. Bitte geben Sie tips an.");
  }
  std::string body = "{\"numbers\":" + NumberArray(request.numbers) +
                     ",\"t\":" + std::to_string(request.guarantee.t) +
                     ",\"m\":" + std::to_string(request.guarantee.m) + ",\"tips\":[";
  for (size_t i = 0; i < built->wheel.tips.size(); ++i) {
    std::vector<int> tip;
    for (int point : wheels::PointsOf(built->wheel.tips[i])) tip.push_back(request.numbers[point]);
    body += (i == 0 ? "" : ",") + NumberArray(tip);
  }
  body += std::string("],\"proven\":") + (built->Proven() ? "true" : "false") +
          ",\"coverage\":" + Coverage(*built) +
          ",\"source\":" + JsonString(SourceKey(built->wheel.source)) + "}";
  return {200, std::move(body)};
}

Answer WheelEndpoint(const Call& call) {
  const std::string& target = call.request.target;
  const std::size_t mark = target.find('?');
  const std::string_view query =
      mark == std::string::npos ? std::string_view() : std::string_view(target).substr(mark + 1);
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - call.started);
  WheelAnswer wheel = AnswerWheel(query, std::max(std::chrono::milliseconds(1),
                                                  call.settings.request_budget - spent));
  Answer answer;
  answer.status = wheel.status;
  answer.body = std::move(wheel.body);
  return answer;
}

}  // namespace api
