/*
 * Turns one DrawRecord into the JSON object of the API. Values the record holds out of their range
 * become null, and so do known numbers duplicated by the Zusatzzahl. Callers filter with
 * HasValidDate first, because DrawJson formats the date without checking it.
 */
#include "api/draw_json.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "rtl/date_text.h"
#include "rtl/day_count.h"

namespace api {
namespace {

bool IsNumber(int value) { return value >= 1 && value <= 49; }

// The digits as a text, or null when any of them is no digit.
Json Digits(std::span<const uint8_t> digits) {
  std::string text;
  for (uint8_t digit : digits) {
    // One digit above 9 nulls the whole text rather than dropping that digit.
    if (digit > 9) return nullptr;
    text += static_cast<char>('0' + digit);
  }
  return text;
}

}  // namespace

bool HasValidDate(const DrawRecord& draw) {
  // A fractional day count fails here even when the calendar supports it, so only whole days reach
  // FormatIsoDate.
  return rtl::IsSupportedDayCount(draw.Datum) && draw.Datum == std::floor(draw.Datum);
}

Json DrawJson(const DrawRecord& draw) {
  std::array<int, 6> winning;
  std::copy_n(draw.Zahlen.begin(), 6, winning.begin());
  std::sort(winning.begin(), winning.end());
  // Unknown numbers go last, so that the known ones stay in order.
  std::stable_partition(winning.begin(), winning.end(), IsNumber);
  Json numbers = Json::array();
  for (int n : winning) numbers.push_back(IsNumber(n) ? Json(n) : Json());

  const int additional = draw.Zahlen[6];
  // A Zusatzzahl equal to one of the six numbers is shown as null.
  const bool additional_known = IsNumber(additional) && std::find(winning.begin(), winning.end(),
                                                                  additional) == winning.end();
  const int super_number = draw.Zahlen[7];
  return {
      {"date", rtl::FormatIsoDate(draw.Datum)},
      {"numbers", std::move(numbers)},
      {"zusatzzahl", additional_known ? Json(additional) : Json()},
      {"superzahl", super_number <= 9 ? Json(super_number) : Json()},
      {"spiel77", Digits(draw.Spiel77)},
      {"super6", Digits(draw.Super6)},
  };
}

}  // namespace api
