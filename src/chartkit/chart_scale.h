// The arithmetic of chart axes: value ranges mapped onto pixels, label steps that read
// well (1, 2 or 5 times a power of ten), and numbers written for labels.
#ifndef KUGELWERK_CHARTKIT_CHART_SCALE_H_
#define KUGELWERK_CHARTKIT_CHART_SCALE_H_

#include <string>

namespace chartkit {

struct ValueRange {
  double low;
  double high;
};

// Maps a value range linearly onto the pixel span from `from` to `to`; `to` may lie below
// `from`, as on a vertical axis. A range without width maps onto its lower half.
class Scale {
 public:
  Scale(ValueRange values, double from, double to);
  double ToPixel(double value) const { return from_ + (value - low_) * pixels_per_value_; }
  double PixelsPerValue() const { return pixels_per_value_; }

 private:
  double low_;
  double from_;
  double pixels_per_value_;
};

// The smallest step of 1, 2 or 5 times a power of ten that is at least `value`; 1 for a
// value that is not above 0.
double NiceStep(double value);

// Digits after the decimal point that labels at multiples of `step` need.
int DecimalsFor(double step);

// A number for a label: `decimals` digits after the point, never "-0".
std::string FormatFixed(double value, int decimals);

// A number in its shortest exact form: whole numbers without a decimal point.
std::string FormatShortest(double value);

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_CHART_SCALE_H_
