/*
 * Names each Result by a short title and a full name, and each prize class 1 to 9 by its full
 * name, from fixed tables.
 */
#include "balance/result_texts.h"

#include <array>

const ResultTexts& TextsOf(Result result) {
  static constexpr std::array<ResultTexts, kResults> kTexts = {{
      {"6+SZ", "6 Richtige + Superzahl"},
      {"6", "6 Richtige"},
      {"5+ZZ", "5 Richtige + Zusatzzahl"},
      {"5+SZ", "5 Richtige + Superzahl"},
      {"5", "5 Richtige"},
      {"4+ZZ", "4 Richtige + Zusatzzahl"},
      {"4+SZ", "4 Richtige + Superzahl"},
      {"4", "4 Richtige"},
      {"3+ZZ", "3 Richtige + Zusatzzahl"},
      {"3+SZ", "3 Richtige + Superzahl"},
      {"3", "3 Richtige"},
      {"2+SZ", "2 Richtige + Superzahl"},
  }};
  // The table follows the enum's order, so a Result's value is its index; reordering the enum
  // needs the table reordered too.
  return kTexts[static_cast<int>(result)];
}

const char* PrizeClassName(int prize_class) {
  static constexpr std::array<const char*, kPrizeClasses> kNames = {
      "Gewinnklasse 1: 6 Richtige + Superzahl", "Gewinnklasse 2: 6 Richtige",
      "Gewinnklasse 3: 5 Richtige + Superzahl", "Gewinnklasse 4: 5 Richtige",
      "Gewinnklasse 5: 4 Richtige + Superzahl", "Gewinnklasse 6: 4 Richtige",
      "Gewinnklasse 7: 3 Richtige + Superzahl", "Gewinnklasse 8: 3 Richtige",
      "Gewinnklasse 9: 2 Richtige + Superzahl"};
  // Expects a class from 1 to 9; class 1 sits at index 0.
  return kNames[prize_class - 1];
}
