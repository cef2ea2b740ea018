/*
 * Checks Lcg against values worked out by hand: one step at a time, wrap-around modulo 2^32,
 * reseeding, and ranges of 0 and 1. The last test checks that LeapOf, StateAfter and ValueOf agree
 * with Next called step by step, for several seeds and leap lengths.
 */
#include "rtl/lcg.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

TEST(Lcg, StepsTheStateAndScalesItsUpperBits) {
  Lcg lcg(1);
  // state 1 * 134775813 + 1 = 134775814; 134775814 * 49 / 2^32 = 1.54 -> 1
  EXPECT_EQ(lcg.Next(49), 1u);
  EXPECT_EQ(lcg.state(), 134775814u);
  // state 134775814 * 134775813 + 1 mod 2^32 = 3698175007; * 49 / 2^32 = 42.19 -> 42
  EXPECT_EQ(lcg.Next(49), 42u);
  EXPECT_EQ(lcg.state(), 3698175007u);
  // state 3698175007 * 134775813 + 1 mod 2^32 = 870078620; * 49 / 2^32 = 9.93 -> 9
  EXPECT_EQ(lcg.Next(49), 9u);
  EXPECT_EQ(lcg.state(), 870078620u);
}

TEST(Lcg, StateWrapsModulo2To32) {
  Lcg lcg(0xFFFFFFFFu);
  // (2^32 - 1) * 134775813 + 1 = -134775812 mod 2^32 = 4160191484; * 10 / 2^32 = 9.69 -> 9
  EXPECT_EQ(lcg.Next(10), 9u);
  EXPECT_EQ(lcg.state(), 4160191484u);
}

TEST(Lcg, SeedRestartsTheSequence) {
  Lcg lcg(7);
  const uint32_t first = lcg.Next(1000);
  const uint32_t second = lcg.Next(1000);
  lcg.Seed(7);
  EXPECT_EQ(lcg.Next(1000), first);
  EXPECT_EQ(lcg.Next(1000), second);
}

TEST(Lcg, EmptyAndSingleRangesGiveZero) {
  Lcg lcg(12345);
  // Both give 0, since the state times 0 or 1 shifted right by 32 is always 0.
  EXPECT_EQ(lcg.Next(0), 0u);
  EXPECT_EQ(lcg.Next(1), 0u);
}

TEST(Lcg, ALeapGivesTheValuesAndTheStateOfItsStepsTakenOneByOne) {
  // The seeds 0 and 0xFFFFFFFF cover both ends of the 32-bit range.
  for (const uint32_t seed : {0u, 1u, 20170928u, 0xFFFFFFFFu}) {
    for (int steps = 1; steps <= 8; ++steps) {
      Lcg one_by_one(seed);
      uint32_t last = 0;
      // Only the value of the final step is kept, to compare with ValueOf.
      for (int step = 0; step < steps; ++step) last = one_by_one.Next(279);
      // A fresh Lcg from the seed, since StateAfter does not step the object it is called on.
      const uint32_t ahead = Lcg(seed).StateAfter(Lcg::LeapOf(steps));
      EXPECT_EQ(ahead, one_by_one.state()) << seed << " " << steps;
      EXPECT_EQ(Lcg::ValueOf(ahead, 279), last) << seed << " " << steps;
    }
  }
}

}  // namespace
}  // namespace rtl
