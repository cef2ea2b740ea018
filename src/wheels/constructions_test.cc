#include "wheels/constructions.h"

#include <gtest/gtest.h>

#include "wheels/plain_check_test.h"
#include "wheels/proof.h"

namespace wheels {
namespace {

TEST(FullWheel, HoldsEverySixSubsetOnceForSevenToTwelveNumbers) {
  for (int points = 7; points <= 12; ++points) {
    const Wheel wheel = FullWheel(points);
    EXPECT_EQ(wheel.tips.size(), Binomial(points, 6));
    EXPECT_EQ(std::set<PointMask>(wheel.tips.begin(), wheel.tips.end()).size(), wheel.tips.size());
    EXPECT_TRUE(PlainProves(wheel.tips, points, {6, 6})) << points;
  }
}

TEST(Steiner, GolayOctadsGiveSThreeSixTwentyTwo) {
  const Wheel wheel = SteinerThreeSixTwentyTwo();
  ASSERT_EQ(wheel.tips.size(), 77u);
  EXPECT_TRUE(PlainProves(wheel.tips, 22, {3, 3}));
  // A Steiner system: no triple twice, so 77 tips of 20 triples are all 1540.
  EXPECT_EQ(77u * 20u, Binomial(22, 3));
}

TEST(Steiner, CirclesOfTheInversivePlaneOfOrderFiveGiveSThreeSixTwentySix) {
  const Wheel wheel = SteinerThreeSixTwentySix();
  ASSERT_EQ(wheel.tips.size(), 130u);
  EXPECT_TRUE(PlainProves(wheel.tips, 26, {3, 3}));
  EXPECT_EQ(130u * 20u, Binomial(26, 3));
}

TEST(Steiner, TernaryGolayHexadsGiveSFiveSixTwelve) {
  const Wheel wheel = SteinerFiveSixTwelve();
  ASSERT_EQ(wheel.tips.size(), 132u);
  EXPECT_TRUE(PlainProves(wheel.tips, 12, {5, 5}));
  EXPECT_EQ(132u * 6u, Binomial(12, 5));
}

TEST(Unite, PartsWithGuaranteesSummingToMPlusOneKeepTheGuarantee) {
  // 3 if 3 on 12 (the full wheel is one) beside 3 if 4 on 9: every six of 21 numbers put
  // three into the first part or four into the second.
  const Wheel united = Unite({{FullWheel(12), 3}, {FullWheel(9), 4}});
  EXPECT_EQ(united.points, 21);
  EXPECT_EQ(united.tips.size(), 924u + 84u);
  EXPECT_TRUE(Proves(united.tips, 21, {3, 6}));
  EXPECT_TRUE(PlainProves(united.tips, 21, {3, 6}));
  // Not 4 if 6: three drawn numbers in each part give only 3 Richtige.
  EXPECT_FALSE(Proves(united.tips, 21, {4, 6}));
}

}  // namespace
}  // namespace wheels
