/*
 * Checks WindowDraws against FirstWindowHit over a DrawHitTable of the same records. A seeded file
 * of 400 draws, every 37th of them possibly damaged, is gathered for six window lengths from 0
 * weeks to 1000000, and every answer for 300 tips and for hit counts from -1 to 7 must match. A
 * second test pins down what asking for zero hits means.
 */
#include "evaluation/window_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "draws/draw_masks.h"

namespace {

DrawRecord Record(double day, const SixNumbers& numbers) {
  DrawRecord record;
  record.Datum = day;
  for (int i = 0; i < 6; ++i) record.Zahlen[i] = static_cast<uint8_t>(numbers[i]);
  return record;
}

// Six numbers, now and then with a repeat, a 0 or a value above 49.
SixNumbers RandomNumbers(std::mt19937& random, bool damaged) {
  std::uniform_int_distribution<int> number(damaged ? 0 : 1, damaged ? 52 : 49);
  SixNumbers numbers;
  for (int32_t& n : numbers) n = number(random);
  return numbers;
}

SixNumbers RandomTip(std::mt19937& random) {
  std::vector<int32_t> all;
  for (int n = 1; n <= 49; ++n) all.push_back(n);
  std::shuffle(all.begin(), all.end(), random);
  SixNumbers tip;
  std::copy(all.begin(), all.begin() + 6, tip.begin());
  return tip;
}

TEST(WindowDraws, AnswersAsTheScanOfTheWholeFileDoes) {
  std::mt19937 random(4052013);
  std::vector<DrawRecord> records;
  for (int i = 0; i < 400; ++i) {
    // Days step by 3.5 from 40000, so the window ends on the last record's day 41396.5; records i
    // = 0, 37, 74 and so on draw from 0 to 52.
    records.push_back(Record(40000 + 3.5 * i, RandomNumbers(random, i % 37 == 0)));
  }
  const DrawHitTable table(records);
  const DrawMasks masks(records);
  for (const int32_t weeks : {0, 1, 3, 20, 60, 1000000}) {
    const ShortTermWindow window{40000 + 3.5 * 399, weeks};
    const WindowDraws draws(records, masks.masks(), window);
    for (int t = 0; t < 300; ++t) {
      const PreparedNumbers tip(t % 10 == 0 ? RandomNumbers(random, true) : RandomTip(random));
      // -1 and 0 reach the size() shortcut, and 7 reaches the check against kMostHits.
      for (int hits = -1; hits <= 7; ++hits) {
        ASSERT_EQ(draws.AnyReaches(tip, hits), FirstWindowHit(table, tip, hits, window).has_value())
            << "weeks " << weeks << " hits " << hits;
      }
    }
  }
}

TEST(WindowDraws, NoHitsAskedMeansAnyDrawInTheWindow) {
  const std::vector<DrawRecord> records = {Record(100, {1, 2, 3, 4, 5, 6})};
  const std::vector<uint64_t> masks = {WinningMask(records[0])};
  const PreparedNumbers tip({10, 11, 12, 13, 14, 15});
  EXPECT_TRUE(WindowDraws(records, masks, {100, 1}).AnyReaches(tip, 0));
  // Ending on day 107 with one week, the window starts at 100, and the draw dated exactly 100 lies
  // outside it.
  EXPECT_FALSE(WindowDraws(records, masks, {107, 1}).AnyReaches(tip, 0));
  EXPECT_EQ(WindowDraws(records, masks, {107, 1}).size(), 0u);
}

}  // namespace
