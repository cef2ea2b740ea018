#ifndef KUGELWERK_DRAWS_DEMO_HISTORY_H_
#define KUGELWERK_DRAWS_DEMO_HISTORY_H_

#include <cstdint>
#include <vector>

#include "draws/draw_record.h"

// A made-up draw history on the real schedule, for trying the page without real results:
// Sundays from 09.10.1955, Saturdays instead from 04.09.1965, Wednesdays as well from
// 06.12.2000, every draw day up to and including `last_day` (a day count). Each draw has six
// different numbers 1..49 in ascending order, an additional number different from them for
// draws before 04.05.2013 (0 from then on), a super number and Spiel 77 and Super 6 digits.
// The values come from rtl::Lcg, so the same seed gives the same history on every platform.
std::vector<DrawRecord> MakeDemoHistory(double last_day, uint32_t seed);

#endif  // KUGELWERK_DRAWS_DEMO_HISTORY_H_
