#include "chartkit/chart_scale.h"

#include <charconv>
#include <cmath>

namespace chartkit {

Scale::Scale(ValueRange values, double from, double to)
    : low_(values.low),
      from_(from),
      pixels_per_value_(values.high > values.low ? (to - from) / (values.high - values.low) : 0) {}

double NiceStep(double value) {
  if (!(value > 0)) return 1;
  double magnitude = std::pow(10.0, std::floor(std::log10(value)));
  for (double factor : {1.0, 2.0, 5.0}) {
    // The tolerance keeps a step that is already nice from being rounded up by the
    // inexact power of ten.
    if (factor * magnitude >= value * (1 - 1e-9)) return factor * magnitude;
  }
  return 10 * magnitude;
}

int DecimalsFor(double step) {
  if (step >= 1) return 0;
  return static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

std::string FormatFixed(double value, int decimals) {
  char buffer[64];
  // Adding 0.0 turns a negative zero into a positive one.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed,
                              decimals);
  std::string text(buffer, result.ptr);
  // A negative value that rounds to zero must not keep its sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string FormatShortest(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0);
  return std::string(buffer, result.ptr);
}

}  // namespace chartkit
