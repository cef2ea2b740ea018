// The three draws a generation run holds its tips against: the draw the page shows and the
// two before it, as the page held them.
#ifndef KUGELWERK_GENERATOR_RECENT_DRAWS_H_
#define KUGELWERK_GENERATOR_RECENT_DRAWS_H_

#include <array>
#include <cstdint>

// The number fields of one draw: six winning numbers, the additional number and the super
// number, each kept as a byte.
using DrawValues = std::array<uint8_t, 8>;

inline constexpr int kLastDraw = 0;
inline constexpr int kSecondLastDraw = 1;
inline constexpr int kThirdLastDraw = 2;

struct RecentDraws {
  std::array<DrawValues, 3> draws{};  // by kLastDraw, kSecondLastDraw, kThirdLastDraw
};

#endif  // KUGELWERK_GENERATOR_RECENT_DRAWS_H_
