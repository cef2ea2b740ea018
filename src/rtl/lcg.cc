#include "rtl/lcg.h"

#include <chrono>

namespace rtl {

uint32_t SeedFromClock() {
  // The low bits change fastest, so truncation keeps the part that differs between calls.
  return static_cast<uint32_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace rtl
