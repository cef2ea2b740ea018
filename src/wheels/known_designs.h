// Best known wheels for common cases, kept as data: each was found once by a long run of our
// search (or comes from the open literature's tables) and is proven again by the tests.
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
