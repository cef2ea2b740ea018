// The most tips the web edition computes in one run, and where the user is sent for more:
// the larger desktop edition.
#ifndef KUGELWERK_GENERATOR_OPTION_TIPS_LIMIT_H_
#define KUGELWERK_GENERATOR_OPTION_TIPS_LIMIT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "page/tip_grid.h"

inline constexpr std::string_view kDesktopEditionAddress = "https://www.kugelwerk.example/desktop";
inline constexpr std::string_view kDesktopEditionName = "Kugelwerk Desktop";

// The message, as HTML with a live link to the desktop edition, shown when the user asks
// for more than kMaxTips tips.
std::string TipsLimitMessageHtml();

#endif  // KUGELWERK_GENERATOR_OPTION_TIPS_LIMIT_H_
