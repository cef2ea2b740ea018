#include "chartkit/row_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace chartkit {
namespace {

// The changed columns of every row, row 0 left out (it has no row above).
std::vector<std::pair<int, int>> Rows(const RowChanges& changes) {
  std::vector<std::pair<int, int>> rows;
  for (int y = 1; y < changes.height(); ++y) {
    const RowChanges::Span span = changes.Changed(y);
    rows.emplace_back(span.empty() ? 0 : span.begin, span.empty() ? 0 : span.end);
  }
  return rows;
}

TEST(RowChanges, SharpRectChangesItsTopRowAndTheRowBelowIt) {
  RowChanges changes(10, 8);
  changes.AddSharpRect(2, 3, 5, 6);
  EXPECT_EQ(Rows(changes), (std::vector<std::pair<int, int>>{
                               {0, 0}, {0, 0}, {2, 5}, {0, 0}, {0, 0}, {2, 5}, {0, 0}}));
}

TEST(RowChanges, AreaChangesEveryRowItTouchesAndTheRowBelow) {
  RowChanges changes(10, 8);
  changes.AddArea(4, 2, 6, 4);
  changes.AddArea(1, 3, 2, 4);
  EXPECT_EQ(Rows(changes), (std::vector<std::pair<int, int>>{
                               {0, 0}, {4, 6}, {1, 6}, {1, 6}, {0, 0}, {0, 0}, {0, 0}}));
}

TEST(RowChanges, ShapesBeyondThePictureAreClippedAndClearForgetsEverything) {
  RowChanges changes(10, 4);
  changes.AddArea(-50, -50, 50, 50);
  changes.AddSharpRect(-5, 2, 3, 100);
  EXPECT_EQ(Rows(changes), (std::vector<std::pair<int, int>>{{0, 10}, {0, 10}, {0, 10}}));
  changes.Clear();
  EXPECT_EQ(Rows(changes), (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(changes.Changed(0).begin, 0);
  EXPECT_EQ(changes.Changed(0).end, 10);
}

}  // namespace
}  // namespace chartkit
