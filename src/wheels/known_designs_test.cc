/*
 * For every known design, each tip must be six points below the design's point count, and the
 * plain enumeration must find every m-subset covered.
 */
#include "wheels/known_designs.h"

#include <gtest/gtest.h>

#include "wheels/plain_check_test.h"

namespace wheels {
namespace {

TEST(KnownDesigns, EachKeepsItsGuaranteeByThePlainCheck) {
  for (const KnownDesign& design : KnownDesigns()) {
    const Wheel wheel = WheelOf(design);
    for (PointMask tip : wheel.tips) {
      ASSERT_EQ(std::popcount(tip), kTipSize);
      // A mask below 1 << points holds no point at or past the design's point count.
      ASSERT_LT(tip, PointMask{1} << design.points);
    }
    EXPECT_TRUE(PlainProves(wheel.tips, design.points, design.guarantee))
        << design.points << " numbers, " << design.guarantee.t << " if " << design.guarantee.m;
  }
}

}  // namespace
}  // namespace wheels
