// The forms a bar chart is drawn in: the designed wide chart, and a narrow one for phones
// whose text stays readable at a phone's width; each at a pixel ratio of 1 to 3, so that a
// screen of that ratio shows the picture pixel for pixel.
#ifndef KUGELWERK_CHARTKIT_CHART_VARIANT_H_
#define KUGELWERK_CHARTKIT_CHART_VARIANT_H_

#include <compare>

namespace chartkit {

enum class ChartShape { kWide, kNarrow };

struct ChartVariant {
  static constexpr int kMaxScale = 3;

  ChartShape shape = ChartShape::kWide;
  int scale = 1;  // picture pixels per layout pixel, 1 to kMaxScale

  auto operator<=>(const ChartVariant&) const = default;
};

// Sizes and text of one shape, in layout pixels (CSS pixels on the page).
struct ChartLayout {
  int width;
  int height;
  double label_size;  // axis labels
  double mark_size;   // value marks over the bars
  double title_size;  // the caption, which shrinks down to min_title_size where it is too wide
  double min_title_size;
  // Whether a caption too wide even at min_title_size is broken into lines; otherwise it
  // shrinks further.
  bool wrap_title;
  double plot_bottom_margin;  // the bottom axis's labels and one line of caption
};

inline constexpr ChartLayout kWideLayout{956, 546, 12, 11, 19, 1, false, 64};
// 360 px leave room for the page's margins on a 390 px phone. Every text is at least 12 px.
inline constexpr ChartLayout kNarrowLayout{360, 420, 13, 12, 15, 12, true, 56};

constexpr const ChartLayout& LayoutOf(ChartShape shape) {
  return shape == ChartShape::kNarrow ? kNarrowLayout : kWideLayout;
}

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_CHART_VARIANT_H_
