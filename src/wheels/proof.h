// The exhaustive proof of a wheel: every k-subset of its points, and the most points of it
// that one tip holds. This is what the page states a guarantee from, so it counts every
// subset; it is fast because it walks the subsets as a tree of prefixes, keeps for each
// prefix the tips that hold 1, 2, ... of its points as bit sets over the tips, and counts a
// whole subtree at once as soon as some tip holds as many as asked.
#ifndef KUGELWERK_WHEELS_PROOF_H_
#define KUGELWERK_WHEELS_PROOF_H_

#include <array>
#include <cstdint>
#include <span>

#include "wheels/wheel.h"

namespace wheels {

// count[h]: how many k-subsets of the points have at most h of their points in a single tip
// and exactly h in their best one; counts stop at `cap`, so count[cap] holds every subset
// that some tip meets in `cap` points or more.
struct HitProfile {
  std::array<uint64_t, kTipSize + 1> count{};
  uint64_t Total() const;
};

HitProfile BestHits(std::span<const PointMask> tips, int points, int k, int cap);

// How many m-subsets of the points meet some tip in at least t points.
uint64_t CountCovered(std::span<const PointMask> tips, int points, Guarantee guarantee);

// Whether every m-subset does.
bool Proves(std::span<const PointMask> tips, int points, Guarantee guarantee);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_PROOF_H_
