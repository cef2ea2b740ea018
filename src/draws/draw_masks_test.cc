/*
 * Tests for WinningMask and DrawMasks. They check which number sets get a mask and which records
 * are listed as irregular. They check that the earliest day skips records without a mask and
 * records without a number date. On random files, they check that AnyHolds agrees with a plain
 * scan over every mask. Draw and Mask build records and expected masks by hand.
 */
#include "draws/draw_masks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Only Datum and the six winning numbers are set; the other fields keep the record's zero
// defaults.
DrawRecord Draw(double day, std::array<uint8_t, 6> numbers) {
  DrawRecord record;
  record.Datum = day;
  std::copy(numbers.begin(), numbers.end(), record.Zahlen.begin());
  return record;
}

uint64_t Mask(std::initializer_list<int> numbers) {
  uint64_t mask = 0;
  // Bit n stands for number n, so Mask({1, 2}) is 0b110, which is 6.
  for (const int n : numbers) mask |= uint64_t{1} << n;
  return mask;
}

TEST(DrawMasks, OnlySixDistinctNumbersFromOneToFortyNineHaveAMask) {
  const struct {
    std::array<uint8_t, 6> numbers;
    uint64_t mask;
  } cases[] = {
      {{1, 2, 3, 4, 5, 49}, Mask({1, 2, 3, 4, 5, 49})},
      {{49, 7, 1, 30, 12, 2}, Mask({1, 2, 7, 12, 30, 49})},  // in any order
      {{1, 1, 3, 4, 5, 6}, 0},                               // a repeat
      {{0, 2, 3, 4, 5, 6}, 0},
      {{1, 2, 3, 4, 5, 50}, 0},
      {{1, 2, 3, 4, 5, 255}, 0},
  };
  // The records are pushed in case order, so the expected irregular indices 2 to 5 are the repeat,
  // the 0, the 50 and the 255.
  std::vector<DrawRecord> records;
  for (const auto& c : cases) {
    EXPECT_EQ(WinningMask(Draw(1, c.numbers)), c.mask);
    records.push_back(Draw(1, c.numbers));
  }
  const DrawMasks masks(records);
  ASSERT_EQ(masks.masks().size(), records.size());
  EXPECT_EQ(masks.masks()[1], Mask({1, 2, 7, 12, 30, 49}));
  EXPECT_EQ(std::vector<std::size_t>(masks.irregular().begin(), masks.irregular().end()),
            (std::vector<std::size_t>{2, 3, 4, 5}));
}

TEST(DrawMasks, TheEarliestDayIsThatOfARegularDrawWithADate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A file with no records has no day at all, so the answer is +infinity.
  EXPECT_EQ(DrawMasks({}).earliest_day(), std::numeric_limits<double>::infinity());
  const std::vector<DrawRecord> records = {
      Draw(50, {1, 2, 3, 4, 5, 6}), Draw(nan, {1, 2, 3, 4, 5, 7}), Draw(10, {1, 1, 3, 4, 5, 6}),
      Draw(20, {9, 2, 3, 4, 5, 6})};
  // Day 50 has a mask; the NaN day is left out; day 10 has a repeated number, so its mask is 0;
  // day 20 is the earliest that counts.
  EXPECT_EQ(DrawMasks(records).earliest_day(), 20);
}

// Whatever the file (damaged records, days out of order or no number), the index answers as a
// look at every mask would.
TEST(DrawMasks, TheIndexAnswersAsAScanOfEveryMask) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A fixed seed makes each failing round repeat exactly.
  std::mt19937 random(29);
  std::uniform_int_distribution<int> number(1, 49);
  std::uniform_int_distribution<int> day(0, 400);
  // Few numbers in play, so that many tips share five or six with some draw.
  std::uniform_int_distribution<int> near(1, 12);
  for (int round = 0; round < 20; ++round) {
    std::vector<DrawRecord> records;
    for (int i = 0; i < 300; ++i) {
      std::array<uint8_t, 6> numbers;
      for (uint8_t& n : numbers)
        n = static_cast<uint8_t>(round % 2 == 0 ? near(random) : number(random));
      // Every 41st record gets a 0 and so has no mask; every 53rd record has a NaN day.
      if (i % 41 == 0) numbers[0] = 0;
      records.push_back(Draw(i % 53 == 0 ? nan : day(random), numbers));
    }
    const DrawMasks masks(records);
    for (int t = 0; t < 200; ++t) {
      uint64_t tip = 0;
      // A repeated number only sets a bit already set, so the loop runs until six distinct numbers
      // are in.
      while (std::popcount(tip) < 6) {
        tip |= uint64_t{1} << (round % 2 == 0 ? near(random) : number(random));
      }
      // The last days lie before every day, on the first possible day, between whole days, on the
      // last possible day and far beyond.
      for (const double last_day : {-1.0, 0.0, 100.0, 399.5, 400.0, 1e9}) {
        for (int hits = DrawMasks::kFewestIndexedHits; hits <= 6; ++hits) {
          bool scanned = false;
          for (std::size_t i = 0; i < records.size(); ++i) {
            const uint64_t mask = masks.masks()[i];
            // A NaN date fails the <= comparison, so the scan, like the index, never counts an
            // undated record.
            scanned |=
                mask != 0 && records[i].Datum <= last_day && std::popcount(mask & tip) >= hits;
          }
          ASSERT_EQ(masks.AnyHolds(tip, hits, last_day), scanned)
              << "round " << round << " hits " << hits << " last day " << last_day;
        }
      }
    }
  }
}

}  // namespace
