/*
 * Five fixed wheels are kept as tables of six numbers counted from 1, each listed with its point
 * count and guarantee. WheelOf turns one table into a Wheel by setting bit n-1 for each number n,
 * so the tests and the builder both work on the same masks.
 */
#include "wheels/known_designs.h"

namespace wheels {
namespace {

// clang-format off
// 12 numbers, 3 if 3: 15 tips.
constexpr TipNumbers kTwelveThreeIfThree[] = {
    {2,3,5,8,10,11}, {1,3,4,6,10,11}, {1,2,6,9,10,12}, {1,2,4,7,8,10}, {3,4,7,9,11,12}, {2,3,4,5,6,12},
    {2,6,7,8,11,12}, {3,6,7,8,9,10}, {1,5,7,10,11,12}, {1,2,3,5,7,9}, {1,3,5,8,9,12}, {1,4,5,6,7,8},
    {1,3,4,8,10,12}, {1,2,4,8,9,11}, {4,5,6,9,10,11},
};
// 10 numbers, 4 if 4: 20 tips.
constexpr TipNumbers kTenFourIfFour[] = {
    {4,5,6,7,8,9}, {2,3,5,7,8,9}, {1,3,5,8,9,10}, {1,2,3,6,8,10}, {2,3,4,6,7,9}, {1,2,3,4,5,10},
    {1,3,4,5,6,9}, {1,2,3,7,9,10}, {1,5,6,7,9,10}, {1,2,4,6,9,10}, {1,2,4,6,7,8}, {1,2,5,6,8,9},
    {1,4,7,8,9,10}, {1,3,4,5,7,8}, {2,4,5,6,7,10}, {3,4,6,8,9,10}, {2,4,5,8,9,10}, {2,3,4,7,8,10},
    {3,5,6,7,8,10}, {1,2,3,5,6,7},
};
// 11 numbers, 5 if 6: 22 tips.
constexpr TipNumbers kElevenFiveIfSix[] = {
    {1,3,5,8,10,11}, {1,3,4,5,6,9}, {3,5,6,7,10,11}, {1,2,4,6,10,11}, {1,3,6,7,9,11}, {3,4,6,7,8,10},
    {2,3,4,5,7,11}, {2,3,5,6,9,10}, {1,2,3,4,8,9}, {2,3,5,7,8,9}, {2,7,8,9,10,11}, {3,4,8,9,10,11},
    {2,4,6,7,9,11}, {1,4,5,7,9,10}, {2,4,5,6,8,10}, {4,5,6,8,9,11}, {1,2,3,6,8,11}, {1,2,5,9,10,11},
    {1,6,7,8,9,10}, {1,4,5,7,8,11}, {1,2,5,6,7,8}, {1,2,3,4,7,10},
};
// 10 numbers, 2 if 2: 4 tips.
constexpr TipNumbers kTenTwoIfTwo[] = {
    {1,2,6,8,9,10}, {1,2,3,7,8,10}, {3,4,5,6,7,9}, {1,2,4,5,8,10},
};
// 9 numbers, 2 if 2: 3 tips.
constexpr TipNumbers kNineTwoIfTwo[] = {
    {1,2,3,4,5,7}, {1,2,4,6,8,9}, {3,5,6,7,8,9},
};
// clang-format on

constexpr KnownDesign kDesigns[] = {
    {12, {3, 3}, kTwelveThreeIfThree},
    {10, {4, 4}, kTenFourIfFour},
    {11, {5, 6}, kElevenFiveIfSix},
    {10, {2, 2}, kTenTwoIfTwo},
    {9, {2, 2}, kNineTwoIfTwo},
};

}  // namespace

// The span views a constant static array, so it stays valid for the whole run; it has five
// entries, in the order of kDesigns.
std::span<const KnownDesign> KnownDesigns() { return kDesigns; }

// Only the points and the tips come from the design; the source is always kKnownDesign, and the
// guarantee stays with the caller.
Wheel WheelOf(const KnownDesign& design) {
  Wheel wheel{.points = design.points, .tips = {}, .source = Source::kKnownDesign};
  for (const TipNumbers& tip : design.tips) {
    PointMask mask = 0;
    // Number n becomes point n-1, so for example {2,3,5,8,10,11} sets bits 1, 2, 4, 7, 9 and 10.
    for (uint8_t number : tip) mask |= PointMask{1} << (number - 1);
    // Tips keep the order of the table; duplicate rows would be kept as they are.
    wheel.tips.push_back(mask);
  }
  return wheel;
}

}  // namespace wheels
