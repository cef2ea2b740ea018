#include "chartkit/axis.h"

#include <gtest/gtest.h>

namespace chartkit {
namespace {

struct Range {
  double minimum;
  double maximum;
};

TEST(Axis, RejectsAValueThatWouldInvertTheRange) {
  Axis axis;
  axis.SetMaximum(40);
  axis.SetMinimum(30);
  ASSERT_EQ(axis.Minimum(), 30);
  ASSERT_EQ(axis.Maximum(), 40);

  axis.SetMaximum(10);  // below the minimum
  EXPECT_EQ(axis.Maximum(), 40);
  axis.SetMinimum(50);  // above the maximum
  EXPECT_EQ(axis.Minimum(), 30);
}

TEST(Axis, ZeroFirstThenMaximumThenMinimumSetsAnyCountRange) {
  struct Case {
    Range earlier;
    Range wanted;
  };
  const Case cases[] = {
      {{30, 40}, {2, 10}},  // new range wholly below the old one
      {{2, 10}, {30, 40}},  // wholly above
      {{30, 40}, {0, 0}},   // an empty window's counts
      {{0, 0}, {1, 1}},     // a range of one value
  };
  for (const Case& c : cases) {
    Axis axis;
    axis.SetMinimum(0);
    axis.SetMaximum(c.earlier.maximum);
    axis.SetMinimum(c.earlier.minimum);

    axis.SetMinimum(0);
    axis.SetMaximum(c.wanted.maximum);
    axis.SetMinimum(c.wanted.minimum);
    EXPECT_EQ(axis.Minimum(), c.wanted.minimum) << c.earlier.minimum << ".." << c.earlier.maximum;
    EXPECT_EQ(axis.Maximum(), c.wanted.maximum) << c.earlier.minimum << ".." << c.earlier.maximum;
  }
}

}  // namespace
}  // namespace chartkit
