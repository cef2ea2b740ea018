/*
 * A digit run counts as known only when every digit is 0 to 9.
 */
#include "draws/draw_values.h"

#include <algorithm>

bool AreKnownDigits(std::span<const uint8_t> digits) {
  return std::all_of(digits.begin(), digits.end(), [](uint8_t d) { return d <= 9; });
}
