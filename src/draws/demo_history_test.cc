/*
 * Checks MakeDemoHistory with seed 1 up to 22.08.2026. The dates must follow the schedule and
 * rise, and the weekday counts must match. Every record's values must lie in range. The same seed
 * must give identical encoded bytes and another seed different ones, and the last day must be
 * included when it is a draw day.
 */
#include "draws/demo_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "draws/draw_file.h"
#include "rtl/day_count.h"

namespace {

// Converts a civil date to the day count that Datum holds.
double Day(int year, int month, int day) { return rtl::DayCountFromCivil({year, month, day}); }

std::vector<DrawRecord> DrawsBetween(const std::vector<DrawRecord>& draws, double first,
                                     double last) {
  std::vector<DrawRecord> between;
  std::copy_if(draws.begin(), draws.end(), std::back_inserter(between),
               [&](const DrawRecord& draw) { return draw.Datum >= first && draw.Datum <= last; });
  return between;
}

std::vector<double> DatesOf(const std::vector<DrawRecord>& draws) {
  std::vector<double> dates;
  for (const DrawRecord& draw : draws) dates.push_back(draw.Datum);
  return dates;
}

class DemoHistoryTest : public testing::Test {
 protected:
  std::vector<DrawRecord> history_ = MakeDemoHistory(Day(2026, 8, 22), 1);
};

TEST_F(DemoHistoryTest, FollowsTheRealSchedule) {
  ASSERT_FALSE(history_.empty());
  EXPECT_EQ(history_.front().Datum, Day(1955, 10, 9));
  EXPECT_EQ(history_.back().Datum, Day(2026, 8, 22));
  // With <= as the comparator, is_sorted fails on two equal neighbours, so this checks that the
  // dates rise strictly.
  EXPECT_TRUE(
      std::is_sorted(history_.begin(), history_.end(),
                     [](const DrawRecord& a, const DrawRecord& b) { return a.Datum <= b.Datum; }));
  // Sundays until Saturdays take over on 04.09.1965.
  EXPECT_EQ(DatesOf(DrawsBetween(history_, Day(1965, 8, 20), Day(1965, 9, 20))),
            (std::vector<double>{Day(1965, 8, 22), Day(1965, 8, 29), Day(1965, 9, 4),
                                 Day(1965, 9, 11), Day(1965, 9, 18)}));
  // Wednesdays join on 06.12.2000.
  EXPECT_EQ(DatesOf(DrawsBetween(history_, Day(2000, 11, 25), Day(2000, 12, 10))),
            (std::vector<double>{Day(2000, 11, 25), Day(2000, 12, 2), Day(2000, 12, 6),
                                 Day(2000, 12, 9)}));
  for (const DrawRecord& draw : history_) {
    // Weekday numbers as in MakeDemoHistory: 0 is Sunday, 3 Wednesday and 6 Saturday.
    const int day_of_week = rtl::DayOfWeek(draw.Datum);
    if (draw.Datum < Day(1965, 9, 4)) {
      ASSERT_EQ(day_of_week, 0) << draw.Datum;
    } else if (draw.Datum < Day(2000, 12, 6)) {
      ASSERT_EQ(day_of_week, 6) << draw.Datum;
    } else {
      ASSERT_TRUE(day_of_week == 3 || day_of_week == 6) << draw.Datum;
    }
  }
  // 517 Sundays, 3,182 Saturdays and 1,342 Wednesdays. (The real history differs around a few
  // holidays, whose draws moved to another day.)
  EXPECT_EQ(history_.size(), 517u + 3182u + 1342u);
}

TEST_F(DemoHistoryTest, EveryDrawHoldsValidNumbers) {
  for (const DrawRecord& draw : history_) {
    SCOPED_TRACE(draw.Datum);
    const auto winning = std::span(draw.Zahlen).first(6);
    ASSERT_TRUE(std::is_sorted(winning.begin(), winning.end()));
    // On sorted numbers, no equal neighbours means that all six differ.
    ASSERT_EQ(std::adjacent_find(winning.begin(), winning.end()), winning.end());
    // Because the numbers are sorted, checking the first and the last bounds all six.
    ASSERT_GE(winning.front(), 1);
    ASSERT_LE(winning.back(), 49);
    if (draw.Datum < Day(2013, 5, 4)) {
      ASSERT_GE(draw.Zahlen[6], 1);
      ASSERT_LE(draw.Zahlen[6], 49);
      ASSERT_EQ(std::find(winning.begin(), winning.end(), draw.Zahlen[6]), winning.end());
    } else {
      ASSERT_EQ(draw.Zahlen[6], 0);
    }
    ASSERT_LE(draw.Zahlen[7], 9);
    // A digit left at kUnknownValue would fail here, so every game digit must have been filled.
    ASSERT_LE(*std::max_element(draw.Spiel77.begin(), draw.Spiel77.end()), 9);
    ASSERT_LE(*std::max_element(draw.Super6.begin(), draw.Super6.end()), 9);
  }
}

TEST_F(DemoHistoryTest, SameSeedGivesTheSameBytes) {
  // Comparing the encoded files covers every byte of every record.
  EXPECT_EQ(EncodeDrawFile(MakeDemoHistory(Day(2026, 8, 22), 1)), EncodeDrawFile(history_));
  EXPECT_NE(EncodeDrawFile(MakeDemoHistory(Day(2026, 8, 22), 2)), EncodeDrawFile(history_));
}

TEST(DemoHistory, EndsOnTheLastDrawDayUpToTheGivenDay) {
  // 08.10.1955 lies before the first draw. 15.10 still holds only the draw of 09.10, because the
  // next Sunday is 16.10. From the Friday 21.09.2012 the history ends on the Wednesday 19.09.
  EXPECT_TRUE(MakeDemoHistory(Day(1955, 10, 8), 1).empty());
  EXPECT_EQ(MakeDemoHistory(Day(1955, 10, 9), 1).size(), 1u);
  EXPECT_EQ(MakeDemoHistory(Day(1955, 10, 15), 1).size(), 1u);
  EXPECT_EQ(MakeDemoHistory(Day(2012, 9, 21), 1).back().Datum, Day(2012, 9, 19));
}

}  // namespace
