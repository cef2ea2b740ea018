#ifndef KUGELWERK_RTL_LCG_H_
#define KUGELWERK_RTL_LCG_H_

#include <cstdint>

namespace rtl {

// The run-time library's pseudo-random generator: a 32-bit linear congruential generator whose
// values are reproducible from the seed on every platform, which tests and the demo history
// rely on.
class Lcg {
 public:
  // `steps` steps taken as one: state := state * multiplier + increment (mod 2^32).
  struct Leap {
    uint32_t multiplier = 1;
    uint32_t increment = 0;
  };
  static constexpr uint32_t kMultiplier = 134775813u;
  static constexpr uint32_t kIncrement = 1u;

  static constexpr Leap LeapOf(int steps) {
    Leap leap;
    for (int step = 0; step < steps; ++step) {
      leap = {leap.multiplier * kMultiplier, leap.increment * kMultiplier + kIncrement};
    }
    return leap;
  }

  explicit Lcg(uint32_t seed) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t state() const { return state_; }

  // Steps state := state * 134775813 + 1 (mod 2^32) and returns the upper 32 bits of
  // state * n, a value in [0, n) (0 for n = 0). Inline: the tip search draws millions.
  uint32_t Next(uint32_t n) {
    state_ = state_ * kMultiplier + kIncrement;
    return ValueOf(state_, n);
  }

  // The state after `leap`, without stepping there. States ahead depend on this state alone,
  // not on each other, so a processor computes several side by side where Next computes them
  // one after the other; Seed with one of them goes there.
  uint32_t StateAfter(const Leap& leap) const { return state_ * leap.multiplier + leap.increment; }
  // What Next(n) returns when it steps to `state`.
  static uint32_t ValueOf(uint32_t state, uint32_t n) {
    return static_cast<uint32_t>((uint64_t{state} * n) >> 32);
  }

 private:
  uint32_t state_;
};

// A seed from the high-resolution clock, for the product; tests set their seeds.
uint32_t SeedFromClock();

}  // namespace rtl

#endif  // KUGELWERK_RTL_LCG_H_
