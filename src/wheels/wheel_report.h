// What the page and the JSON answer say about a proven wheel: the guarantee in words, the
// price, and the win table (for 3 to 6 drawn numbers among the chosen, the least and the
// most "Richtige" the wheel then gives, and how often each occurs).
#ifndef KUGELWERK_WHEELS_WHEEL_REPORT_H_
#define KUGELWERK_WHEELS_WHEEL_REPORT_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wheels/wheel_builder.h"

namespace wheels {

// "geprüft: 3 Richtige, wenn 6 Gewinnzahlen unter Ihren 22 Zahlen sind", or, when not every
// m-subset is covered, "geprüft: 3 Richtige in 98,7 % der Fälle, wenn ..." (the share rounded
// down, so that 100 % is never claimed for less).
std::string GuaranteeText(const BuiltWheel& built, Guarantee guarantee);

// "15 Tipps, 18,00 €".
std::string PriceText(size_t tips, int cents_per_tip);

// The share as "98,7 %", rounded down to a tenth.
std::string ShareText(uint64_t part, uint64_t whole);

// 1234567 as "1.234.567".
std::string GroupedNumber(uint64_t value);

struct WinRow {
  int drawn = 0;  // winning numbers among the chosen
  int least = 0;  // "Richtige" every such draw gives at least
  uint64_t least_count = 0;
  int most = 0;  // and at most
  uint64_t most_count = 0;
  uint64_t draws = 0;  // how many such sets of drawn numbers there are
};

// For 3 to 6 drawn numbers among the chosen, counted over every such set.
std::vector<WinRow> WinTable(const Wheel& wheel);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_WHEEL_REPORT_H_
