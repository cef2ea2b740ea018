#include "wheels/proof.h"

#include <gtest/gtest.h>

#include <random>

#include "wheels/constructions.h"
#include "wheels/plain_check_test.h"

namespace wheels {
namespace {

std::vector<PointMask> RandomTips(int points, int count, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<PointMask> tips;
  while (static_cast<int>(tips.size()) < count) {
    PointMask tip = 0;
    while (std::popcount(tip) < kTipSize) tip |= PointMask{1} << (random() % points);
    tips.push_back(tip);
  }
  return tips;
}

// The best hit of every k-subset, counted plainly.
HitProfile PlainBestHits(std::span<const PointMask> tips, int points, int k) {
  HitProfile profile;
  const PointMask end = PointMask{1} << points;
  for (PointMask subset = (PointMask{1} << k) - 1; subset < end;) {
    int best = 0;
    for (PointMask tip : tips) best = std::max(best, std::popcount(tip & subset));
    ++profile.count[best];
    const PointMask low = subset & -subset;
    const PointMask ripple = subset + low;
    subset = ripple | (((subset ^ ripple) >> 2) / low);
  }
  return profile;
}

TEST(Proof, CountsCoveredSubsetsAsThePlainCheckDoes) {
  struct Case {
    int points, tips, t, m;
  };
  // Up to 70 tips, so that the bit sets over the tips take two words.
  for (const Case c : {Case{7, 1, 2, 2}, Case{10, 5, 3, 4}, Case{14, 12, 3, 6}, Case{18, 30, 4, 5},
                       Case{20, 70, 3, 3}, Case{16, 8, 2, 6}, Case{12, 20, 5, 6}}) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      const auto tips = RandomTips(c.points, c.tips, seed);
      EXPECT_EQ(CountCovered(tips, c.points, {c.t, c.m}),
                PlainCountCovered(tips, c.points, {c.t, c.m}))
          << c.points << " points, " << c.t << " if " << c.m << ", seed " << seed;
    }
  }
}

TEST(Proof, BestHitsMatchThePlainCountForEveryDrawSize) {
  const auto tips = RandomTips(15, 40, 9);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(BestHits(tips, 15, k, k).count, PlainBestHits(tips, 15, k).count) << "k " << k;
  }
}

TEST(Proof, NoTipsCoverNothing) {
  EXPECT_EQ(CountCovered({}, 10, {3, 3}), 0u);
  EXPECT_FALSE(Proves({}, 10, {3, 3}));
}

TEST(Proof, OneTipTooFewBreaksAnExactDesign) {
  Wheel steiner = SteinerThreeSixTwentyTwo();
  steiner.tips.pop_back();
  // Every triple lies in exactly one tip: the 20 triples of the lost tip are uncovered.
  EXPECT_EQ(CountCovered(steiner.tips, 22, {3, 3}), Binomial(22, 3) - 20);
}

TEST(Proof, ProvesSixIfSixOverAllFortyNineNumbersOnlyForTheDrawnSets) {
  // A 49-point walk: the fast path counts the tips' own six-subsets and nothing else.
  const auto tips = RandomTips(49, 100, 5);
  EXPECT_EQ(CountCovered(tips, 49, {6, 6}), std::set<PointMask>(tips.begin(), tips.end()).size());
}

}  // namespace
}  // namespace wheels
