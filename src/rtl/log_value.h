#ifndef KUGELWERK_RTL_LOG_VALUE_H_
#define KUGELWERK_RTL_LOG_VALUE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// A value from outside (a request line, a control name, an error text) made fit for one log
// line: control characters, C1 controls and bytes that are no UTF-8 are written as escapes
// ("\r", "\n", "\t", "\x1b", "\u009b"), and so is the backslash ("\\"), so that no value can
// start a line of its own, move the terminal's cursor, or pass for an escape. A value longer
// than `limit` bytes is cut at a character boundary and ends in "…".
inline constexpr std::size_t kLogValueLimit = 300;

std::string LogValue(std::string_view value, std::size_t limit = kLogValueLimit);

}  // namespace rtl

#endif  // KUGELWERK_RTL_LOG_VALUE_H_
