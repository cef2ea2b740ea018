// A bar series: points with an x, a y and a colour each, kept in ascending x.
#ifndef KUGELWERK_CHARTKIT_BAR_SERIES_H_
#define KUGELWERK_CHARTKIT_BAR_SERIES_H_

#include <cstddef>
#include <vector>

#include "chartkit/colour.h"

namespace chartkit {

struct BarPoint {
  double x;
  double y;
  Colour colour;
};

class BarSeries {
 public:
  explicit BarSeries(Colour colour) : colour_(colour) {}

  // An inactive series is neither drawn nor counted into the automatic axis ranges.
  bool active() const { return active_; }
  void set_active(bool active) { active_ = active; }

  // Value marks: each bar's y written above it.
  bool marks_visible() const { return marks_visible_; }
  void set_marks_visible(bool visible) { marks_visible_ = visible; }

  Colour colour() const { return colour_; }
  void set_colour(Colour colour) { colour_ = colour; }

  void Clear() { points_.clear(); }
  // A point goes after every point of smaller or equal x, so value indexes follow x.
  void Add(double x, double y, Colour colour);
  // A point in the series colour.
  void Add(double x, double y) { Add(x, y, colour_); }

  // Throws std::out_of_range for an index at or past Count().
  double YValue(size_t index) const { return points_.at(index).y; }
  size_t Count() const { return points_.size(); }
  const std::vector<BarPoint>& points() const { return points_; }

 private:
  bool active_ = true;
  bool marks_visible_ = true;
  Colour colour_;
  std::vector<BarPoint> points_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_BAR_SERIES_H_
