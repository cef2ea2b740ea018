// The plain statement of a guarantee, for the tests: every m-subset as a mask, every tip.
#ifndef KUGELWERK_WHEELS_PLAIN_CHECK_TEST_H_
#define KUGELWERK_WHEELS_PLAIN_CHECK_TEST_H_

#include <bit>
#include <cstdint>
#include <span>

#include "wheels/wheel.h"

namespace wheels {

// How many m-subsets of the points some tip meets in t points or more.
inline uint64_t PlainCountCovered(std::span<const PointMask> tips, int points, Guarantee g) {
  uint64_t covered = 0;
  const PointMask end = PointMask{1} << points;
  for (PointMask subset = (PointMask{1} << g.m) - 1; subset < end;) {
    for (PointMask tip : tips) {
      if (std::popcount(tip & subset) >= g.t) {
        ++covered;
        break;
      }
    }
    const PointMask low = subset & -subset;
    const PointMask ripple = subset + low;
    subset = ripple | (((subset ^ ripple) >> 2) / low);
  }
  return covered;
}

inline bool PlainProves(std::span<const PointMask> tips, int points, Guarantee g) {
  return PlainCountCovered(tips, points, g) == Binomial(points, g.m);
}

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_PLAIN_CHECK_TEST_H_
