/*
 * Checks the window bounds: after end − 7 × weeks, up to end, with both ends taken as stated. It
 * also checks that FirstWindowHit stops on the first matching record in file order, damaged
 * records included.
 */
#include "evaluation/short_term_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rtl/date_text.h"

namespace {

// Sets only the date and the six winning numbers, the only fields the table reads.
DrawRecord Draw(const std::string& day, SixNumbers numbers) {
  DrawRecord record;
  record.Datum = *rtl::ParseDate(day);
  for (int i = 0; i < 6; ++i) record.Zahlen[i] = static_cast<uint8_t>(numbers[i]);
  return record;
}

const ShortTermWindow kTwoWeeksTo27September{*rtl::ParseDate("27.09.2017"), 2};

TEST(ShortTermWindow, HoldsTheWeeksEndingWithTheEvaluationDate) {
  const std::pair<const char*, bool> cases[] = {
      {"13.09.2017", false}, {"14.09.2017", true}, {"27.09.2017", true}, {"28.09.2017", false}};
  for (const auto& [day, inside] : cases) {
    EXPECT_EQ(kTwoWeeksTo27September.Contains(*rtl::ParseDate(day)), inside) << day;
  }
  const ShortTermWindow one_week{*rtl::ParseDate("27.09.2017"), 1};
  EXPECT_FALSE(one_week.Contains(*rtl::ParseDate("20.09.2017")));  // 7 days before
  EXPECT_TRUE(one_week.Contains(*rtl::ParseDate("21.09.2017")));   // 6 days before
  const ShortTermWindow every_draw{*rtl::ParseDate("27.09.2017"), 1000000};
  EXPECT_TRUE(every_draw.Contains(*rtl::ParseDate("09.10.1955")));
}

// The tip 1..6 meets the six 1s of the damaged record six times, so that record gives 6 hits
// without matching six distinct numbers.
TEST(ShortTermWindow, FindsTheFirstDrawInFileOrderWithTheWantedHits) {
  const std::vector<DrawRecord> records = {
      Draw("13.09.2017", {1, 2, 3, 4, 5, 6}),    // outside: all six
      Draw("16.09.2017", {1, 2, 3, 4, 40, 41}),  // four hits
      Draw("20.09.2017", {1, 2, 3, 4, 5, 42}),   // five hits
      Draw("23.09.2017", {1, 1, 1, 1, 1, 1}),    // a damaged record: six pairs with 1
      Draw("30.09.2017", {1, 2, 3, 4, 5, 6}),    // after the evaluation date
  };
  const DrawHitTable table(records);
  const PreparedNumbers tip({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(FirstWindowHit(table, tip, 4, kTwoWeeksTo27September), 1u);
  EXPECT_EQ(FirstWindowHit(table, tip, 5, kTwoWeeksTo27September), 2u);
  EXPECT_EQ(FirstWindowHit(table, tip, 6, kTwoWeeksTo27September), 3u);
  EXPECT_EQ(FirstWindowHit(table, tip, 7, kTwoWeeksTo27September), std::nullopt);
  // Any draw gives at least 0 hits, so the first record inside the window wins. Record 0 lies
  // before the window.
  EXPECT_EQ(FirstWindowHit(table, tip, 0, kTwoWeeksTo27September), 1u);
  // With 0 weeks no day can be both after end and at or before end, so the window is empty.
  const ShortTermWindow empty{*rtl::ParseDate("12.09.2017"), 0};
  EXPECT_EQ(FirstWindowHit(table, tip, 0, empty), std::nullopt);
}

}  // namespace
