#ifndef KUGELWERK_RTL_WHOLE_NUMBER_H_
#define KUGELWERK_RTL_WHOLE_NUMBER_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace rtl {

// Reads a whole number as typed by a user or written in a settings file:
//   - blanks (spaces and tabs) around the number are allowed and ignored;
//   - then an optional single sign, '+' or '-';
//   - then one or more ASCII digits (leading zeros allowed), and nothing else;
//   - the value must fit in int32_t.
// Anything else is no number and gives nullopt: "", " ", "+", "12a", "1 2", "0x10", "1e3",
// "1.0", "--1", "2147483648".
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// The same, for a text that must be a number: throws std::invalid_argument
// ("'x' ist kein gültiger Integerwert") when it is none.
int32_t StrToInt(std::string_view text);

}  // namespace rtl

#endif  // KUGELWERK_RTL_WHOLE_NUMBER_H_
