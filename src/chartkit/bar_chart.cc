#include "chartkit/bar_chart.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "chartkit/cairo_painter.h"
#include "chartkit/chart_scale.h"

namespace chartkit {
namespace {

constexpr Colour kAxisColour{0x40, 0x40, 0x40};
constexpr Colour kGridColour{0xDD, 0xDD, 0xDD};
constexpr Colour kTextColour{0x20, 0x20, 0x20};

constexpr double kTickLength = 5;
constexpr double kLabelGap = 4;  // between a tick and its label
constexpr double kEdge = 10;     // kept free along the picture's border
constexpr double kPlotTop = 24;  // room for the marks of the highest bars
constexpr double kPlotRightMargin = 18;
constexpr double kMinLeftLabelDistance = 36;
constexpr double kMinBottomLabelGap = 2;
constexpr double kBarShare = 0.7;  // of the distance between neighbouring x values
constexpr int kMaxTicks = 1000;    // a bound for ranges far from their values' magnitude

// What a drawing takes from the active series.
struct ActiveData {
  std::vector<const BarSeries*> series;
  bool empty = true;
  ValueRange x{0, 0};
  ValueRange y{0, 0};
  double slot = 1;  // the smallest distance between different x values
  bool whole_y = true;
};

ActiveData CollectActive(const std::vector<std::unique_ptr<BarSeries>>& all) {
  ActiveData data;
  std::vector<double> xs;
  for (const auto& series : all) {
    if (!series->active()) continue;
    data.series.push_back(series.get());
    for (const BarPoint& point : series->points()) {
      if (data.empty) {
        data.x = {point.x, point.x};
        data.y = {point.y, point.y};
        data.empty = false;
      }
      data.x = {std::min(data.x.low, point.x), std::max(data.x.high, point.x)};
      data.y = {std::min(data.y.low, point.y), std::max(data.y.high, point.y)};
      data.whole_y = data.whole_y && point.y == std::round(point.y);
      xs.push_back(point.x);
    }
  }
  std::sort(xs.begin(), xs.end());
  double slot = 0;
  for (size_t i = 1; i < xs.size(); ++i) {
    double distance = xs[i] - xs[i - 1];
    if (distance > 0 && (slot == 0 || distance < slot)) slot = distance;
  }
  if (slot > 0) data.slot = slot;
  return data;
}

// The room below a set minimum: a share of the range, down to a whole number when the
// minimum is one (its label then reads as a count), and never below 0 from a minimum that
// is not below 0. A range without width is drawn from 0, so that equal values show as
// equal full bars.
constexpr double kRoomBelowMinimum = 0.05;

ValueRange DrawnRange(ValueRange set) {
  const double floor = set.low >= 0 ? 0.0 : set.low;
  if (!(set.high > set.low)) return {std::min(floor, set.low), set.high};
  double low = set.low - kRoomBelowMinimum * (set.high - set.low);
  if (set.low == std::floor(set.low)) low = std::floor(low);
  return {std::max(floor, low), set.high};
}

struct LeftScale {
  ValueRange range;
  double step;
};

// A set range is drawn from a little below its minimum, so that the bar of the smallest
// value keeps a height of its own; the axis itself keeps the range as set, for whoever reads
// it. An automatic range reaches from 0 (or a lower value) to the first label step above the
// largest value. Counts get whole steps.
LeftScale ScaleLeftAxis(const Axis& axis, const ActiveData& data, double plot_height) {
  ValueRange range = axis.automatic()
                         ? ValueRange{std::min(0.0, data.y.low), std::max(0.0, data.y.high)}
                         : DrawnRange({axis.Minimum(), axis.Maximum()});
  if (!(range.high > range.low)) range.high = range.low + 1;
  double step =
      NiceStep((range.high - range.low) / std::floor(plot_height / kMinLeftLabelDistance));
  if (data.whole_y) step = std::max(step, 1.0);
  if (axis.automatic()) {
    range = {std::floor(range.low / step) * step, std::ceil(range.high / step) * step};
  }
  return {range, step};
}

// The multiples of `step` from `range.low` to `range.high`.
std::vector<double> Multiples(ValueRange range, double step) {
  double first = std::ceil(range.low / step - 1e-9);
  double last = std::floor(range.high / step + 1e-9);
  std::vector<double> values;
  for (int i = 0; i <= last - first && i < kMaxTicks; ++i) values.push_back((first + i) * step);
  return values;
}

struct Label {
  double value;
  std::string text;
};

struct PlotArea {
  double left;
  double top;
  double right;
  double bottom;
};

struct Mark {
  Point anchor;
  std::string text;
};

// The texts of a chart in its layout's sizes.
struct TextStyles {
  explicit TextStyles(const ChartLayout& layout)
      : left_label{layout.label_size, kTextColour, false, HAlign::kRight, VAlign::kMiddle},
        bottom_label{layout.label_size, kTextColour, false, HAlign::kCentre, VAlign::kTop},
        mark{layout.mark_size, kTextColour, false, HAlign::kCentre, VAlign::kBottom},
        caption{layout.title_size, kNavy, false, HAlign::kLeft, VAlign::kTop} {}

  TextStyle left_label;
  TextStyle bottom_label;
  TextStyle mark;
  TextStyle caption;
};

// Crisp one-pixel lines lie on pixel centres.
double PixelCentre(double coordinate) { return std::floor(coordinate) + 0.5; }

Rect SnappedRect(double left, double top, double right, double bottom) {
  left = std::round(left);
  top = std::round(top);
  return {left, top, std::round(right) - left, std::round(bottom) - top};
}

std::vector<Label> LeftLabels(const LeftScale& left, const Scale& y_scale, double label_height) {
  std::vector<Label> labels;
  for (double value : Multiples(left.range, left.step)) {
    labels.push_back({value, FormatFixed(value, DecimalsFor(left.step))});
  }
  // The ends of a set range get labels even off the steps: the bars start at the minimum,
  // and the highest bar reaches the maximum.
  for (double end : {left.range.low, left.range.high}) {
    bool clear = std::all_of(labels.begin(), labels.end(), [&](const Label& label) {
      return std::abs(y_scale.ToPixel(end) - y_scale.ToPixel(label.value)) >= label_height;
    });
    if (clear) labels.push_back({end, FormatShortest(end)});
  }
  return labels;
}

void DrawLeftAxis(Painter& painter, const std::vector<Label>& labels, double low,
                  const Scale& y_scale, const PlotArea& plot, const TextStyle& style) {
  for (const Label& label : labels) {
    double y = PixelCentre(y_scale.ToPixel(label.value));
    if (label.value > low) painter.StrokeLine({plot.left, y}, {plot.right, y}, 1, kGridColour);
    painter.StrokeLine({plot.left - kTickLength, y}, {plot.left, y}, 1, kAxisColour);
    painter.DrawText(label.text, {plot.left - kTickLength - kLabelGap, y}, style);
  }
}

// Draws the bars of the active series side by side in each x value's slot and returns
// their value marks, which go on top of everything else.
std::vector<Mark> DrawBars(Painter& painter, const ActiveData& data, ValueRange x_range,
                           const Scale& x_scale, ValueRange y_range, const Scale& y_scale,
                           double mark_size) {
  const double group_width = data.slot * x_scale.PixelsPerValue() * kBarShare;
  const double bar_width = std::max(1.0, group_width / std::max<size_t>(1, data.series.size()));
  const double base = y_scale.ToPixel(std::clamp(0.0, y_range.low, y_range.high));
  std::vector<Mark> marks;
  for (size_t i = 0; i < data.series.size(); ++i) {
    const BarSeries& series = *data.series[i];
    for (const BarPoint& point : series.points()) {
      if (point.x < x_range.low || point.x > x_range.high) continue;
      double left = x_scale.ToPixel(point.x) - group_width / 2 + i * bar_width;
      double end = y_scale.ToPixel(std::clamp(point.y, y_range.low, y_range.high));
      Rect bar = SnappedRect(left, std::min(base, end), left + bar_width, std::max(base, end));
      if (bar.width > 0 && bar.height > 0) painter.FillRect(bar, point.colour);
      if (series.marks_visible()) {
        marks.push_back({{left + bar_width / 2, std::max(bar.top - 2, kEdge + mark_size)},
                         FormatShortest(point.y)});
      }
    }
  }
  return marks;
}

// Labels every x value when they fit side by side, else every second, fifth, tenth...
void DrawBottomLabels(Painter& painter, ValueRange extent, double slot, const Scale& x_scale,
                      const PlotArea& plot, const TextStyle& style) {
  int decimals = DecimalsFor(slot);
  double widest = std::max(painter.MeasureText(FormatFixed(extent.low, decimals), style).width,
                           painter.MeasureText(FormatFixed(extent.high, decimals), style).width);
  double step = NiceStep(std::max(slot, (widest + kMinBottomLabelGap) / x_scale.PixelsPerValue()));
  for (double value : Multiples(extent, step)) {
    double x = PixelCentre(x_scale.ToPixel(value));
    painter.StrokeLine({x, plot.bottom}, {x, plot.bottom + kTickLength}, 1, kAxisColour);
    painter.DrawText(FormatFixed(value, DecimalsFor(step)), {x, plot.bottom + kTickLength + 2},
                     style);
  }
}

// The lines of a caption and the style they are drawn in. A caption wider than the picture
// is made smaller rather than cut off; hinted glyph widths do not shrink in proportion to the
// size, so the width is measured again at each whole size. Below the layout's smallest size
// for a caption it is broken into lines at its spaces instead, where the layout allows.
struct CaptionLines {
  std::vector<std::string> lines;
  TextStyle style;
};

CaptionLines LayOutCaption(Painter& painter, const std::string& caption, const ChartLayout& layout,
                           TextStyle style) {
  const double available = layout.width - 2 * kEdge;
  double width = painter.MeasureText(caption, style).width;
  while (width > available && style.size > layout.min_title_size) {
    style.size = std::max(layout.min_title_size, std::floor(style.size * available / width));
    width = painter.MeasureText(caption, style).width;
  }
  if (width <= available || !layout.wrap_title) return {{caption}, style};
  CaptionLines wrapped{{}, style};
  std::string line;
  std::size_t at = 0;
  while (at < caption.size()) {
    const std::size_t space = caption.find(' ', at);
    const std::size_t end = space == std::string::npos ? caption.size() : space;
    const std::string word = caption.substr(at, end - at);
    at = end == caption.size() ? end : end + 1;
    if (word.empty()) continue;  // the runs of spaces between a caption's parts
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && painter.MeasureText(longer, style).width > available) {
      wrapped.lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) wrapped.lines.push_back(line);
  return wrapped;
}

void DrawCaption(Painter& painter, const CaptionLines& caption, const ChartLayout& layout,
                 const PlotArea& plot, double top) {
  const double line_height = painter.MeasureText("0", caption.style).height;
  for (const std::string& line : caption.lines) {
    const double width = painter.MeasureText(line, caption.style).width;
    const double centred = (plot.left + plot.right - width) / 2;
    painter.DrawText(line, {std::clamp(centred, kEdge, layout.width - kEdge - width), top},
                     caption.style);
    top += line_height;
  }
}

}  // namespace

BarSeries& BarChart::AddSeries(Colour colour) {
  series_.push_back(std::make_unique<BarSeries>(colour));
  return *series_.back();
}

void BarChart::Draw(Painter& painter, ChartShape shape) const {
  const ChartLayout& layout = LayoutOf(shape);
  const TextStyles styles(layout);
  const ActiveData data = CollectActive(series_);
  painter.FillRect({0, 0, static_cast<double>(layout.width), static_cast<double>(layout.height)},
                   kWhite);

  // A caption of more than one line takes its room from the plot.
  const CaptionLines caption = LayOutCaption(painter, bottom_title_, layout, styles.caption);
  const double extra_lines = caption.lines.size() > 1 ? caption.lines.size() - 1.0 : 0.0;
  const double bottom_margin =
      layout.plot_bottom_margin + extra_lines * painter.MeasureText("0", caption.style).height;

  // The left axis's labels decide where the plot begins.
  PlotArea plot{0, kPlotTop, layout.width - kPlotRightMargin, layout.height - bottom_margin};
  const LeftScale left = ScaleLeftAxis(left_axis_, data, plot.bottom - plot.top);
  const Scale y_scale(left.range, plot.bottom, plot.top);
  const double label_height = painter.MeasureText("0", styles.left_label).height;
  const std::vector<Label> left_labels = LeftLabels(left, y_scale, label_height);
  double widest = 0;
  for (const Label& label : left_labels) {
    widest = std::max(widest, painter.MeasureText(label.text, styles.left_label).width);
  }
  plot.left = std::round(kEdge + widest + kLabelGap + kTickLength);
  DrawLeftAxis(painter, left_labels, left.range.low, y_scale, plot, styles.left_label);

  // One slot for each x value, its bars in the middle.
  const ValueRange x_extent = bottom_axis_.automatic()
                                  ? data.x
                                  : ValueRange{bottom_axis_.Minimum(), bottom_axis_.Maximum()};
  const ValueRange x_range{x_extent.low - data.slot / 2, x_extent.high + data.slot / 2};
  const Scale x_scale(x_range, plot.left, plot.right);
  const std::vector<Mark> marks =
      DrawBars(painter, data, x_range, x_scale, left.range, y_scale, layout.mark_size);

  painter.FillRect({plot.left - 1, plot.top, 1, plot.bottom - plot.top + 1}, kAxisColour);
  painter.FillRect({plot.left - 1, plot.bottom, plot.right - plot.left + 1, 1}, kAxisColour);
  if (!data.empty || !bottom_axis_.automatic()) {
    DrawBottomLabels(painter, x_extent, data.slot, x_scale, plot, styles.bottom_label);
  }
  for (const Mark& mark : marks) painter.DrawText(mark.text, mark.anchor, styles.mark);
  if (!bottom_title_.empty()) {
    DrawCaption(painter, caption, layout, plot, plot.bottom + kTickLength + 2 + label_height + 8);
  }
}

uint64_t BarChart::Fingerprint() const {
  // Everything a drawing reads, in fixed-size fields and the caption last, so that no two
  // different charts make the same bytes.
  std::string bytes;
  auto append = [&bytes](const auto& value) {
    const auto raw = std::bit_cast<std::array<char, sizeof value>>(value);
    bytes.append(raw.data(), raw.size());
  };
  for (const Axis* axis : {&left_axis_, &bottom_axis_}) {
    append(axis->automatic());
    append(axis->Minimum());
    append(axis->Maximum());
  }
  for (const auto& series : series_) {
    if (!series->active()) continue;
    append(series->marks_visible());
    append(series->points().size());
    for (const BarPoint& point : series->points()) {
      append(point.x);
      append(point.y);
      append(point.colour);
    }
  }
  bytes.append(bottom_title_);
  return std::hash<std::string_view>{}(bytes);
}

std::string BarChart::RenderPng(ChartVariant variant) const {
  const ChartLayout& layout = LayoutOf(variant.shape);
  CairoPainter painter(layout.width, layout.height, variant.scale);
  Draw(painter, variant.shape);
  return painter.EncodePng();
}

}  // namespace chartkit
