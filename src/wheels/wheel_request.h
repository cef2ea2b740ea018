// What a player asks for: the chosen numbers, the guarantee and an optional budget of tips,
// read from the texts of the tab's edits or the query of the JSON endpoint, with the same
// rules and the same German messages for both.
#ifndef KUGELWERK_WHEELS_WHEEL_REQUEST_H_
#define KUGELWERK_WHEELS_WHEEL_REQUEST_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheels/wheel.h"

namespace wheels {

inline constexpr int kMinChosen = 7;
inline constexpr int kMaxChosen = 49;
inline constexpr int kMinHits = 2;
// No page shows more tips than this; a larger wheel needs a budget.
inline constexpr int kMaxWheelTips = 2000;

struct WheelRequest {
  std::vector<int> numbers;  // ascending, distinct, 1 to 49
  Guarantee guarantee;
  std::optional<int> budget;  // at most this many tips
};

struct ParsedWheelRequest {
  std::optional<WheelRequest> request;
  std::string error;  // German, for the player, when there is no request
};

// `numbers`: whole numbers separated by blanks or commas; `budget` may be empty.
ParsedWheelRequest ParseWheelRequest(std::string_view numbers, std::string_view hits,
                                     std::string_view condition, std::string_view budget);

// The numbers of a text as above, or nullopt when it holds anything else.
std::optional<std::vector<int>> ParseNumberList(std::string_view text);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_WHEEL_REQUEST_H_
