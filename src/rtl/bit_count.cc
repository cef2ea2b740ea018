/*
 * Picks the bit-counting copy at run time; x86 processors are asked only once.
 */
#include "rtl/bit_count.h"

namespace rtl {

BitCounting BestBitCounting() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has_popcnt = __builtin_cpu_supports("popcnt");
  return has_popcnt ? BitCounting::kProcessor : BitCounting::kPortable;
#else
  return BitCounting::kPortable;
#endif
}

}  // namespace rtl
