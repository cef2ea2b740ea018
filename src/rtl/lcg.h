#ifndef KUGELWERK_RTL_LCG_H_
#define KUGELWERK_RTL_LCG_H_

#include <cstdint>

namespace rtl {

// The run-time library's pseudo-random generator: a 32-bit linear congruential generator whose
// values are reproducible from the seed on every platform, which tests and the demo history
// rely on.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t state() const { return state_; }

  // Steps state := state * 134775813 + 1 (mod 2^32) and returns the upper 32 bits of
  // state * n, a value in [0, n) (0 for n = 0). Inline: the tip search draws millions.
  uint32_t Next(uint32_t n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<uint32_t>((uint64_t{state_} * n) >> 32);
  }

 private:
  uint32_t state_;
};

// A seed from the high-resolution clock, for the product; tests set their seeds.
uint32_t SeedFromClock();

}  // namespace rtl

#endif  // KUGELWERK_RTL_LCG_H_
