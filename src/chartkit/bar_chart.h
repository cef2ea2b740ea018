// A bar chart of fixed size: bar series over a left (value) and a bottom (x) axis, with a
// caption under the bottom axis. It has no legend and no title.
#ifndef KUGELWERK_CHARTKIT_BAR_CHART_H_
#define KUGELWERK_CHARTKIT_BAR_CHART_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/axis.h"
#include "chartkit/bar_series.h"
#include "chartkit/chart_variant.h"
#include "chartkit/colour.h"
#include "chartkit/painter.h"

namespace chartkit {

class BarChart {
 public:
  // The designed size: that of the wide shape.
  static constexpr int kWidth = kWideLayout.width;
  static constexpr int kHeight = kWideLayout.height;

  int width() const { return kWidth; }
  int height() const { return kHeight; }

  // The chart owns its series; the reference stays valid as long as the chart.
  BarSeries& AddSeries(Colour colour = kGreen);
  // Every series, in the order they were added.
  const std::vector<std::unique_ptr<BarSeries>>& series() const { return series_; }

  Axis& left_axis() { return left_axis_; }
  const Axis& left_axis() const { return left_axis_; }
  Axis& bottom_axis() { return bottom_axis_; }
  const Axis& bottom_axis() const { return bottom_axis_; }

  // The caption under the bottom axis, in navy.
  const std::string& bottom_title() const { return bottom_title_; }
  void set_bottom_title(std::string title) { bottom_title_ = std::move(title); }

  // Draws the whole chart in the layout of `shape`, from (0, 0) to its width and height.
  void Draw(Painter& painter, ChartShape shape = ChartShape::kWide) const;
  // The chart drawn with Cairo in the variant's shape and scale, as a PNG file.
  std::string RenderPng(ChartVariant variant = {}) const;
  // Names what a drawing shows: charts with equal fingerprints look the same in every
  // variant.
  uint64_t Fingerprint() const;

 private:
  std::vector<std::unique_ptr<BarSeries>> series_;
  Axis left_axis_;
  Axis bottom_axis_;
  std::string bottom_title_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_BAR_CHART_H_
