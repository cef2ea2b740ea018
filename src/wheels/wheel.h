// A wheel (Lottosystem): tips of six numbers over the v chosen numbers, held as points 0 to
// v-1 in bit masks. The chosen numbers map onto the points in ascending order, so a design
// on v points serves any v numbers.
#ifndef KUGELWERK_WHEELS_WHEEL_H_
#define KUGELWERK_WHEELS_WHEEL_H_

#include <cstdint>
#include <string>
#include <vector>

namespace wheels {

// Points are 0 to 48; a tip is the mask of its six points.
using PointMask = uint64_t;
inline constexpr int kMaxPoints = 49;
inline constexpr int kTipSize = 6;

// "t if m": every m-subset of the points meets some tip in at least t points.
struct Guarantee {
  int t = 0;
  int m = 0;
  friend bool operator==(const Guarantee&, const Guarantee&) = default;
};

// Where a wheel comes from, for the player: a best known design, a construction, a search.
enum class Source : uint8_t { kFullWheel, kKnownDesign, kConstruction, kSearch };

struct Wheel {
  int points = 0;
  std::vector<PointMask> tips;
  Source source = Source::kSearch;
};

// The points of a mask, ascending.
std::vector<int> PointsOf(PointMask mask);

// The mask of the given points.
PointMask MaskOf(const std::vector<int>& points);

// Binomial coefficient for n, k up to 64; 0 when k > n or k < 0.
uint64_t Binomial(int n, int k);

}  // namespace wheels

#endif  // KUGELWERK_WHEELS_WHEEL_H_
