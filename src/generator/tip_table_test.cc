#include "generator/tip_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/fixtures/random_tips.h"

namespace {

// Rows of every kind: 70 tips with a mask (more than the index holds), kept tips with a
// repeated number and with numbers outside 1 to 49 among them; limits inside and outside what
// a count can be.
TEST(TipTable, RowsSharingOutsideTheLimitsAreFoundAsCountingEachRowFinds) {
  RandomTips random_tips(29);
  // Every row, and the first rows only, which the index holds.
  TipTable every_row;
  TipTable first_rows;
  constexpr std::size_t kFirstRows = 20;
  std::vector<SixNumbers> rows;
  const auto append = [&](const SixNumbers& tip) {
    every_row.Append(tip);
    if (rows.size() < kFirstRows) first_rows.Append(tip);
    rows.push_back(tip);
  };
  append({5, 5, 6, 7, 8, 9});
  for (int i = 0; i < 70; ++i) {
    append(random_tips.Next());
    if (i == 30) append({0, 3, 3, 50, 60, 7});
  }
  const struct {
    int32_t fewest, most;
  } limits[] = {{0, 36}, {1, 3}, {0, 2}, {2, 6}, {1, 1}, {3, 1}, {0, -1}, {7, 36}, {-5, 40}};
  for (int i = 0; i < 2000; ++i) {
    const SixNumbers candidate = random_tips.Next();
    for (const auto& [table, considered] :
         {std::pair<const TipTable&, std::size_t>{every_row, rows.size()},
          std::pair<const TipTable&, std::size_t>{first_rows, kFirstRows}}) {
      for (const auto& limit : limits) {
        bool outside = false;
        for (std::size_t row = 0; row < considered; ++row) {
          const int shared = CountHits(rows[row], candidate);
          outside = outside || shared < limit.fewest || shared > limit.most;
        }
        ASSERT_EQ(
            table.AnyRowSharesOutside(NumberMask(candidate), ShareLimits(limit.fewest, limit.most)),
            outside)
            << i << " " << considered << " " << limit.fewest << " " << limit.most;
      }
    }
  }
}

}  // namespace
