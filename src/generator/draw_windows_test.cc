#include "generator/draw_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "evaluation/short_term_window.h"
#include "generator/tip_filters.h"

namespace {

DrawRecord Draw(double day, const SixNumbers& numbers) {
  DrawRecord record;
  record.Datum = day;
  for (int i = 0; i < 6; ++i) record.Zahlen[i] = static_cast<uint8_t>(numbers[i]);
  return record;
}

SixNumbers RandomNumbers(std::mt19937& random, int highest) {
  std::uniform_int_distribution<int> number(1, highest);
  SixNumbers numbers;
  for (int32_t& n : numbers) n = number(random);
  return numbers;
}

SixNumbers RandomTip(std::mt19937& random, int highest) {
  SixNumbers tip;
  do {
    tip = RandomNumbers(random, highest);
    std::sort(tip.begin(), tip.end());
  } while (std::adjacent_find(tip.begin(), tip.end()) != tip.end());
  return tip;
}

// Whatever the window and the file (damaged records, days out of order or no number), the
// answer is the one a walk over every record gives: through the index of drawn sets for the
// window over every draw, through the window's masks for the others.
TEST(SnapshotWindows, AnswerAsTheWalkOverTheWholeFileDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 random(2929);
  for (int round = 0; round < 6; ++round) {
    // Few numbers in play on even rounds, so that five and six hits happen.
    const int highest = round % 2 == 0 ? 12 : 49;
    std::vector<DrawRecord> records;
    for (int i = 0; i < 400; ++i) {
      SixNumbers numbers = RandomNumbers(random, highest);
      if (i % 31 == 0) numbers[1] = 50;
      double day = 40000 + 3.5 * i;
      if (round >= 4 && i % 17 == 0) day = 40000 + 3.5 * (i % 50);  // out of order
      if (i % 43 == 0) day = nan;
      records.push_back(Draw(day, numbers));
    }
    const DrawSnapshot draws = MemoryDrawSource(EncodeDrawFile(records)).Read();
    const DrawHitTable table(records);
    for (const double end : {40000 + 3.5 * 399, 40000 + 3.5 * 200, 39000.0}) {
      SnapshotWindows windows(draws, end);
      for (int t = 0; t < 150; ++t) {
        const PreparedNumbers tip(t % 10 == 0 ? RandomNumbers(random, highest)
                                              : RandomTip(random, highest));
        for (const int32_t weeks : {0, 1, 3, 60, kAllDrawsWeeks}) {
          for (int hits = -1; hits <= 7; ++hits) {
            const ShortTermWindow window{end, weeks};
            ASSERT_EQ(windows.Reached(tip, hits, weeks),
                      FirstWindowHit(table, tip, hits, window).has_value())
                << "round " << round << " end " << end << " weeks " << weeks << " hits " << hits;
          }
        }
      }
    }
  }
}

TEST(SnapshotWindows, ASnapshotAssembledWithoutMasksIsAnsweredAllTheSame) {
  DrawSnapshot draws;
  draws.state = DrawFileState::kPresent;
  draws.records = {Draw(100, {1, 2, 3, 4, 5, 6})};
  SnapshotWindows windows(draws, 100);
  EXPECT_TRUE(windows.Reached(PreparedNumbers({1, 2, 3, 4, 5, 7}), 5, kAllDrawsWeeks));
  EXPECT_FALSE(windows.Reached(PreparedNumbers({1, 2, 3, 4, 8, 7}), 5, 1));
}

}  // namespace
