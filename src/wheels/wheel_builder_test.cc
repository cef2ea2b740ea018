/*
 * Runs BuildWheel end to end on fixed requests, each given a one-second deadline, and checks the
 * number of tips, whether the wheel is proven, and where the wheel comes from. Tip counts are
 * compared with exact sizes or with ceilings. Coverage is counted again with the plain helpers
 * from plain_check_test.h, so the builder's own count is not the only evidence.
 */
#include "wheels/wheel_builder.h"

#include <gtest/gtest.h>

#include "wheels/plain_check_test.h"

namespace wheels {
namespace {

// A fresh deadline is made at each call, so every case in a loop gets a whole second rather than
// sharing one.
Deadline InOneSecond() { return std::chrono::steady_clock::now() + std::chrono::seconds(1); }

TEST(WheelBuilder, ReachesTheBestKnownSizeWhereADesignOrConstructionGivesIt) {
  struct Case {
    int points, t, m;
    size_t tips;
  };
  // Each case is points, t, m and the expected number of tips. Some sizes can be worked out
  // directly: {7, 6, 6, 7} is every six-subset of 7 points, C(7,6) = 7, and {12, 6, 6, 924} is
  // C(12,6) = 924.
  for (const Case c : {Case{12, 3, 3, 15}, Case{22, 3, 3, 77}, Case{26, 3, 3, 130},
                       Case{12, 5, 5, 132}, Case{10, 4, 4, 20}, Case{7, 6, 6, 7},
                       Case{12, 6, 6, 924}, Case{49, 2, 6, 19}, Case{22, 3, 6, 15}}) {
    // No budget is passed, so the builder has to reach full coverage or return nothing.
    const auto built = BuildWheel(c.points, {c.t, c.m}, std::nullopt, InOneSecond());
    ASSERT_TRUE(built) << c.points;
    EXPECT_EQ(built->wheel.tips.size(), c.tips) << c.points << " numbers, " << c.t << " if " << c.m;
    EXPECT_TRUE(built->Proven());
  }
}

TEST(WheelBuilder, StaysWithinATenthAboveTheBestKnownSizeElsewhere) {
  struct Case {
    int points, t, m;
    size_t at_most;
  };
  // 27 numbers 3 if 4: best known 86; 49 numbers 3 if 6: 77 + 86; 11 numbers 5 if 6: 22.
  for (const Case c : {Case{27, 3, 4, 94}, Case{49, 3, 6, 179}, Case{11, 5, 6, 24}}) {
    const auto built = BuildWheel(c.points, {c.t, c.m}, std::nullopt, InOneSecond());
    ASSERT_TRUE(built) << c.points;
    EXPECT_LE(built->wheel.tips.size(), c.at_most)
        << c.points << " numbers, " << c.t << " if " << c.m;
    EXPECT_TRUE(built->Proven());
  }
}

TEST(WheelBuilder, TheUnionOverAllFortyNineNumbersHoldsByThePlainCheck) {
  const auto built = BuildWheel(49, {2, 6}, std::nullopt, InOneSecond());
  ASSERT_TRUE(built);
  // The union is counted again with the plain helper rather than trusting built->covered. Equality
  // with Binomial(49, 6) means every six-subset of the 49 points meets some tip in at least two
  // numbers.
  EXPECT_EQ(PlainCountCovered(built->wheel.tips, 49, {2, 6}), Binomial(49, 6));
}

TEST(WheelBuilder, SearchesWhatNoDesignAnswers) {
  const auto built = BuildWheel(14, {4, 5}, std::nullopt, InOneSecond());
  ASSERT_TRUE(built);
  // Requiring Source::kSearch shows that 14 points with 4 if 5 gets no ready wheel and must go
  // through the search.
  EXPECT_EQ(built->wheel.source, Source::kSearch);
  EXPECT_TRUE(PlainProves(built->wheel.tips, 14, {4, 5}));
}

TEST(WheelBuilder, ABudgetBelowTheCoverGivesTheMostCoverageForIt) {
  const auto built = BuildWheel(22, {3, 3}, 40, InOneSecond());
  ASSERT_TRUE(built);
  // Below the size of a cover, the builder spends the whole budget: exactly 40 tips, no fewer.
  EXPECT_EQ(built->wheel.tips.size(), 40u);
  EXPECT_FALSE(built->Proven());
  EXPECT_EQ(built->covered, PlainCountCovered(built->wheel.tips, 22, {3, 3}));
  // 40 tips of 20 triples each cover at most 800 of the 1540 triples.
  EXPECT_LE(built->covered, 800u);
  // The floor of 600 asks the search to reach at least three quarters of the 800 triples that 40
  // tips could cover at most.
  EXPECT_GT(built->covered, 600u);
}

TEST(WheelBuilder, ABudgetAboveTheCoverKeepsTheCover) {
  const auto built = BuildWheel(12, {3, 3}, 100, InOneSecond());
  ASSERT_TRUE(built);
  // A budget of 100 is not padded out: the 15-tip cover is kept as it is, and it stays proven.
  EXPECT_EQ(built->wheel.tips.size(), 15u);
  EXPECT_TRUE(built->Proven());
}

TEST(WheelBuilder, RefusesWheelsBeyondTheLimitWithoutABudget) {
  // 6 if 6 on 20 numbers is every six-subset: 38,760 tips.
  EXPECT_FALSE(BuildWheel(20, {6, 6}, std::nullopt, InOneSecond()));
}

}  // namespace
}  // namespace wheels
