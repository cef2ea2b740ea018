// Wheels for common cases kept as data: the smallest our search found in long runs, which
// for 12 numbers 3 if 3, 10 numbers 4 if 4 and the pair covers are the best known sizes.
// The tests prove each of them again.
#ifndef KUGELWERK_WHEELS_KNOWN_DESIGNS_H_
#define KUGELWERK_WHEELS_KNOWN_DESIGNS_H_

#include <array>
#include <cstdint>
#include <span>

#include "wheels/wheel.h"

namespace wheels {

using TipNumbers = std::array<uint8_t, kTipSize>;  // points counted from 1

struct KnownDesign {
  int points;
  Guarantee guarantee;
  std::span<const TipNumbers> tips;
};

std::span<const KnownDesign> KnownDesigns();

Wheel WheelOf(const KnownDesign& design);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_KNOWN_DESIGNS_H_
