// Which values of a draw record the file really holds. The draw file has no flag for a
// missing field, so a field nobody knows holds a value outside its range: the importer
// writes kUnknownValue for a CSV field left empty, and old files hold 0 for an additional
// number nobody recorded. The page shows such a value as unknown, never as a number.
#ifndef KUGELWERK_DRAWS_DRAW_VALUES_H_
#define KUGELWERK_DRAWS_DRAW_VALUES_H_

#include <cstdint>
#include <span>

#include "draws/draw_record.h"

// Outside the range of every field but the date.
inline constexpr uint8_t kUnknownValue = 0xFF;

// A number from 1 to 49.
inline bool IsKnownAdditionalNumber(int32_t value) { return value >= 1 && value <= 49; }
// A digit from 0 to 9.
inline bool IsKnownSuperNumber(int32_t value) { return value >= 0 && value <= 9; }
// Spiel 77 and Super 6 are known only with every digit.
bool AreKnownDigits(std::span<const uint8_t> digits);

#endif  // KUGELWERK_DRAWS_DRAW_VALUES_H_
