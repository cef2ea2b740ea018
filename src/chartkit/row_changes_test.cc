#include "chartkit/row_changes.h"

#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

namespace chartkit {
namespace {

// The changed columns of row `y`, from the first to the last; {0, 0} for none.
std::pair<int, int> Changed(const RowChanges& changes, int y) {
  const std::span<const RowChanges::Span> spans = changes.ChangedSpans(y);
  if (spans.empty()) return {0, 0};
  return {spans.front().begin, spans.back().end};
}

// The changed columns of every row, row 0 left out (it has no row above).
std::vector<std::pair<int, int>> Rows(const RowChanges& changes) {
  std::vector<std::pair<int, int>> rows;
  for (int y = 1; y < changes.height(); ++y) rows.push_back(Changed(changes, y));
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
  EXPECT_EQ(Changed(changes, 0).first, 0);
  EXPECT_EQ(Changed(changes, 0).second, 10);
}

// A row's changes far apart stay apart, up to a few; near ones are one.
TEST(RowChanges, ChangesFarApartAreSpansOfTheirOwn) {
  RowChanges changes(1000, 3);
  auto spans = [&] {
    std::vector<std::pair<int, int>> out;
    for (const RowChanges::Span span : changes.ChangedSpans(1))
      out.emplace_back(span.begin, span.end);
    return out;
  };
  changes.AddArea(500, 1, 510, 2);
  changes.AddArea(10, 1, 20, 2);
  changes.AddArea(900, 1, 950, 2);
  changes.AddArea(25, 1, 30, 2);  // near the second: joined
  EXPECT_EQ(spans(), (std::vector<std::pair<int, int>>{{10, 30}, {500, 510}, {900, 950}}));
  changes.AddArea(200, 1, 210, 2);
  changes.AddArea(700, 1, 705, 2);  // one too many: the nearest two are one
  EXPECT_EQ(spans(),
            (std::vector<std::pair<int, int>>{{10, 210}, {500, 510}, {700, 705}, {900, 950}}));
  changes.AddArea(0, 1, 1000, 2);  // meets them all
  EXPECT_EQ(spans(), (std::vector<std::pair<int, int>>{{0, 1000}}));
  EXPECT_EQ(Changed(changes, 2).first, 0);
  EXPECT_EQ(Changed(changes, 2).second, 1000);
}

}  // namespace
}  // namespace chartkit
