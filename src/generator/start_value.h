// The start value of a generation run: typed into "Startwert", or taken from the clock when
// the edit is empty. Every tip's seed follows from it and the tip's number, so the same start
// value with the same options, tips, dates and draw file gives the same tips again, and a kept
// tip changes none of the others.
#ifndef KUGELWERK_GENERATOR_START_VALUE_H_
#define KUGELWERK_GENERATOR_START_VALUE_H_

#include <cstdint>
#include <optional>
#include <string_view>

// Start values are the whole numbers 0 to 2147483647: every one the clock gives can be typed
// back, and the edit reads them as every other whole number of the page (blanks allowed).
inline constexpr uint32_t kLargestStartValue = 2147483647;

// A typed start value; nullopt for an empty edit or a text that is none.
std::optional<uint32_t> ParseStartValue(std::string_view text);

// A start value from any 32-bit value of the clock.
inline uint32_t StartValueOf(uint32_t clock) { return clock & kLargestStartValue; }

// The seed of tip `number` (counted from 1, kept tips included). Neighbouring numbers and
// neighbouring start values give unrelated seeds, so no two tips of a run, nor of two runs
// started a tick apart, walk the same stretch of the generator's sequence.
uint32_t TipSeed(uint32_t start_value, int number);

#endif  // KUGELWERK_GENERATOR_START_VALUE_H_
