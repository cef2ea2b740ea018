/*
 * ParseWholeNumber trims spaces and tabs, takes at most one sign itself, and reads the digits with
 * from_chars into a 64-bit magnitude. It then checks that magnitude against the int32 range for
 * the sign found. StrToInt calls it and throws std::invalid_argument with the text when the result
 * is nullopt.
 */
#include "rtl/whole_number.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace rtl {

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  // The last non-blank cannot be missing once a first was found; "  12\t" becomes "12".
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);

  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  // from_chars would take a sign of its own; only digits may follow ours.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;

  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The end check rejects "12a" and "1 2", and a magnitude beyond 64 bits gives an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;

  // A negative magnitude may reach 2^31, since -2147483648 fits in int32 while 2147483648 does
  // not.
  const uint64_t limit = negative ? uint64_t{1} << 31 : std::numeric_limits<int32_t>::max();
  if (magnitude > limit) return std::nullopt;
  // The value is negated in 64 bits so that 2^31 does not overflow before the cast.
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                       : static_cast<int64_t>(magnitude));
}

int32_t StrToInt(std::string_view text) {
  const std::optional<int32_t> number = ParseWholeNumber(text);
  if (!number) {
    throw std::invalid_argument("'" + std::string(text) + "' ist kein gültiger Integerwert");
  }
  return *number;
}

}  // namespace rtl
