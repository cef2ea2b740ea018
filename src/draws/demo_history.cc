/*
 * Builds a reproducible, made-up history. It walks day by day from the first Sunday to last_day,
 * keeps the draw days IsDrawDay accepts, and fills each record from a single Lcg in a fixed order:
 * the six winning numbers, the additional number where the day has one, the super number, the
 * Spiel 77 digits and the Super 6 digits. For a given seed, that order of Next calls fixes every
 * value.
 */
#include "draws/demo_history.h"

#include <algorithm>
#include <array>
#include <span>

#include "rtl/day_count.h"
#include "rtl/lcg.h"

namespace {

constexpr double kFirstSunday = 20371;             // 09.10.1955
constexpr double kFirstSaturday = 23989;           // 04.09.1965
constexpr double kFirstWednesday = 36866;          // 06.12.2000
constexpr double kNoAdditionalNumberFrom = 41398;  // 04.05.2013
constexpr int kSunday = 0;
constexpr int kWednesday = 3;
constexpr int kSaturday = 6;

// Sunday-only until the first Saturday, Saturday-only after it, and Wednesdays added from the
// first Wednesday on.
bool IsDrawDay(double day) {
  if (day < kFirstSunday) return false;
  const int day_of_week = rtl::DayOfWeek(day);
  if (day < kFirstSaturday) return day_of_week == kSunday;
  return day_of_week == kSaturday || (day >= kFirstWednesday && day_of_week == kWednesday);
}

// The number is drawn again until it is not among `taken`.
uint8_t DrawNumber(rtl::Lcg& lcg, std::span<const uint8_t> taken) {
  for (;;) {
    const auto number = static_cast<uint8_t>(lcg.Next(49) + 1);
    if (std::find(taken.begin(), taken.end(), number) == taken.end()) return number;
  }
}

template <std::size_t kSize>
void DrawDigits(rtl::Lcg& lcg, std::array<uint8_t, kSize>& digits) {
  for (uint8_t& digit : digits) digit = static_cast<uint8_t>(lcg.Next(10));
}

}  // namespace

std::vector<DrawRecord> MakeDemoHistory(double last_day, uint32_t seed) {
  rtl::Lcg lcg(seed);
  std::vector<DrawRecord> draws;
  for (double day = kFirstSunday; day <= last_day; ++day) {
    if (!IsDrawDay(day)) continue;
    DrawRecord& draw = draws.emplace_back();
    draw.Datum = day;
    const std::span<uint8_t> winning(draw.Zahlen.data(), 6);
    // winning.first(i) holds the numbers already drawn for this record, so the six come out
    // distinct.
    for (std::size_t i = 0; i < winning.size(); ++i) winning[i] = DrawNumber(lcg, winning.first(i));
    // The additional number is checked against all six winning numbers before they are sorted.
    // Sorting reorders only the record and does not change the Lcg sequence.
    if (day < kNoAdditionalNumberFrom) draw.Zahlen[6] = DrawNumber(lcg, winning);
    std::sort(winning.begin(), winning.end());
    draw.Zahlen[7] = static_cast<uint8_t>(lcg.Next(10));
    DrawDigits(lcg, draw.Spiel77);
    DrawDigits(lcg, draw.Super6);
  }
  return draws;
}
