// Wheels built by rule rather than search: the official full wheels (Vollsysteme), the two
// Steiner systems that come from the Golay codes, the one from the inversive plane of order
// 5, and the union of wheels on disjoint parts.
#ifndef KUGELWERK_WHEELS_CONSTRUCTIONS_H_
#define KUGELWERK_WHEELS_CONSTRUCTIONS_H_

#include <vector>

#include "wheels/wheel.h"

namespace wheels {

// Every six-subset of the points: guarantees 6 if 6, hence everything.
Wheel FullWheel(int points);

// S(3,6,22): 77 tips on 22 points, every three points in exactly one tip (3 if 3). The
// octads of the extended binary Golay code that hold two fixed coordinates, without them.
Wheel SteinerThreeSixTwentyTwo();

// S(3,6,26): 130 tips on 26 points, every three points in exactly one tip (3 if 3). The
// circles of the inversive plane of order 5: the images of GF(5) and infinity under the
// Moebius maps of the projective line over GF(25).
Wheel SteinerThreeSixTwentySix();

// S(5,6,12): 132 tips on 12 points, every five points in exactly one tip (5 if 5). The
// supports of the weight-6 words of the extended ternary Golay code.
Wheel SteinerFiveSixTwelve();

// A part of a union: a wheel guaranteeing "t if m_part" on its own points.
struct WheelPart {
  Wheel wheel;
  int m_part = 0;
};

// The parts side by side on consecutive points. Any m chosen numbers with
// m >= sum(m_part - 1) + 1 put at least m_part of them into some part, so the union keeps t
// if m; the caller proves it like any other wheel.
Wheel Unite(const std::vector<WheelPart>& parts);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_CONSTRUCTIONS_H_
