/*
 * Turns a built wheel and its counts into the German texts shown to the player: numbers with
 * dot-grouped thousands, shares with a decimal comma, and prices in euro. It also builds the win
 * table, which is read from BestHits over every set of drawn numbers.
 */
#include "wheels/wheel_report.h"

#include <algorithm>

#include "wheels/proof.h"

namespace wheels {

std::string GroupedNumber(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes before each digit whose count of remaining digits is a multiple of three. For
    // "1234567", which has 7 digits, dots go before index 1 (6 digits left) and index 4 (3 left),
    // giving 1.234.567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

std::string ShareText(uint64_t part, uint64_t whole) {
  // Integer division truncates, so the share is always rounded down. For example, 9999 of 10000
  // gives 999 tenths, shown as "99,9 %". A whole of zero is treated as 1000 tenths, which is 100,0
  // %.
  const uint64_t tenths = whole == 0 ? 1000 : part * 1000 / whole;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

std::string GuaranteeText(const BuiltWheel& built, Guarantee guarantee) {
  std::string text = "geprüft: " + std::to_string(guarantee.t) + " Richtige";
  if (!built.Proven()) text += " in " + ShareText(built.covered, built.subsets) + " der Fälle";
  return text + ", wenn " + std::to_string(guarantee.m) + " Gewinnzahlen unter Ihren " +
         std::to_string(built.wheel.points) + " Zahlen sind";
}

std::string PriceText(size_t tips, int cents_per_tip) {
  const uint64_t cents = tips * static_cast<uint64_t>(cents_per_tip);
  // Adding 100 and then dropping the first character pads the cents to two digits: 5 cents becomes
  // "105", then "05".
  const std::string cent_digits = std::to_string(100 + cents % 100).substr(1);
  return GroupedNumber(tips) + (tips == 1 ? " Tipp, " : " Tipps, ") + GroupedNumber(cents / 100) +
         "," + cent_digits + " €";
}

std::vector<WinRow> WinTable(const Wheel& wheel) {
  std::vector<WinRow> rows;
  // There is one row for each count of drawn numbers, from 3 up to the smaller of kTipSize and the
  // wheel's points. A wheel with fewer than 3 points therefore gets no rows.
  for (int drawn = 3; drawn <= std::min(kTipSize, wheel.points); ++drawn) {
    const HitProfile profile = BestHits(wheel.tips, wheel.points, drawn, drawn);
    WinRow row{.drawn = drawn, .draws = profile.Total()};
    for (int h = 0; h <= drawn; ++h) {
      if (profile.count[h] == 0) continue;
      // least_count is still zero only until the first nonzero count is found, because zero counts
      // are skipped above. So least is the lowest h with any draw, and most ends as the highest
      // such h.
      if (row.least_count == 0) {
        row.least = h;
        row.least_count = profile.count[h];
      }
      row.most = h;
      row.most_count = profile.count[h];
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace wheels
