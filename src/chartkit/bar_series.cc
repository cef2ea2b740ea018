/*
 * Adds each point at its sorted place by binary search, so points_ stays ascending in x.
 */
#include "chartkit/bar_series.h"

#include <algorithm>

namespace chartkit {

void BarSeries::Add(double x, double y, Colour colour) {
  auto after =
      std::upper_bound(points_.begin(), points_.end(), x,
                       [](double value, const BarPoint& point) { return value < point.x; });
  points_.insert(after, BarPoint{x, y, colour});
}

}  // namespace chartkit
