/*
 * Refuses any minimum above the maximum and any maximum below the minimum.
 */
#include "chartkit/axis.h"

namespace chartkit {

void Axis::SetMinimum(double minimum) {
  if (minimum <= maximum_) minimum_ = minimum;
}

void Axis::SetMaximum(double maximum) {
  if (maximum >= minimum_) maximum_ = maximum;
}

}  // namespace chartkit
