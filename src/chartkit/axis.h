// One axis of a chart: automatic scaling from the data, or a range set by the caller.
#ifndef KUGELWERK_CHARTKIT_AXIS_H_
#define KUGELWERK_CHARTKIT_AXIS_H_

namespace chartkit {

class Axis {
 public:
  bool automatic() const { return automatic_; }
  void set_automatic(bool automatic) { automatic_ = automatic; }

  // The set range; a drawing uses it only while automatic scaling is off.
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }

  // A minimum above the current maximum, or a maximum below the current minimum, is
  // ignored and the old value kept, so the range can never be inverted. Callers that
  // set a whole new range therefore set the minimum to a floor first.
  void SetMinimum(double minimum);
  void SetMaximum(double maximum);

 private:
  bool automatic_ = true;
  double minimum_ = 0;
  double maximum_ = 0;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_AXIS_H_
