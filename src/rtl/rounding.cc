#include "rtl/rounding.h"

#include <cmath>

namespace rtl {

double RoundHalfEven(double value) {
  // value - trunc(value) is exact for every double, so the tie test sees the true fraction;
  // round() goes half away from zero and keeps the sign of a zero result (-0.3 -> -0).
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2 * std::round(value / 2);
  return std::round(value);
}

}  // namespace rtl
