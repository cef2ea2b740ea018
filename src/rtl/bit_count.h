// Counting set bits with the processor's own instruction where it has one. Built for the
// baseline x86-64 processor, std::popcount is a call into the compiler's library, and a build
// that assumed the instruction would not start on every x86 processor (nor build for arm64,
// which counts bits without being told). So the code that counts much is built twice, once
// with KW_TARGET_POPCNT, and chooses its copy at run time.
#ifndef KUGELWERK_RTL_BIT_COUNT_H_
#define KUGELWERK_RTL_BIT_COUNT_H_

#if defined(__x86_64__) || defined(__i386__)
#define KW_TARGET_POPCNT __attribute__((target("popcnt")))
#else
#define KW_TARGET_POPCNT
#endif

namespace rtl {

enum class BitCounting {
  kPortable,   // std::popcount as the baseline processor has it
  kProcessor,  // the copy built with KW_TARGET_POPCNT
};

// kProcessor where this processor has the instruction the KW_TARGET_POPCNT copies use.
BitCounting BestBitCounting();

}  // namespace rtl

#endif  // KUGELWERK_RTL_BIT_COUNT_H_
