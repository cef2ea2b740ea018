/*
 * Tests ScanForDay on small files: where it stops, which form it reports and when the last-record
 * form is due. The cases include a single record, a record out of date order and a default record
 * dated day zero. Walk repeats the record-by-record walk. On random files with dates out of order
 * or NaN, this checks that the index stops in the same place. A last test checks the promise of
 * FirstNotBefore on random files.
 */
#include "draws/draw_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rtl/date_text.h"

namespace {

// The parsed date is used without a check, so every date given to On must parse.
DrawRecord On(const std::string& day) {
  DrawRecord record;
  record.Datum = *rtl::ParseDate(day);
  return record;
}

struct ScanCase {
  const char* wanted;
  std::size_t current;
  std::optional<DrawForm> form;
  bool last_record_form;
};

TEST(DrawScan, StopsOnTheFirstDrawOnOrAfterTheWantedDay) {
  const std::vector<DrawRecord> records = {On("22.09.2012"), On("26.09.2012"), On("29.09.2012")};
  // The six wanted days lie before, on, between and after the three draws; only a stop on the last
  // record sets last_record_form.
  const ScanCase cases[] = {
      {"01.01.2012", 0, DrawForm::kFirstRecord, false},  // before the first draw
      {"22.09.2012", 0, DrawForm::kFirstRecord, false},  // the first draw's day
      {"24.09.2012", 1, DrawForm::kFound, false},        // between two draws: the later one
      {"26.09.2012", 1, DrawForm::kFound, false},        // a draw day
      {"29.09.2012", 2, DrawForm::kFound, true},         // the last draw: found, then last form
      {"01.10.2012", 2, std::nullopt, true},             // after the last draw
  };
  for (const ScanCase& c : cases) {
    const DrawScan scan = ScanForDay(records, DayIndex(records), *rtl::ParseDate(c.wanted));
    EXPECT_EQ(scan.current, c.current) << c.wanted;
    EXPECT_EQ(scan.form, c.form) << c.wanted;
    EXPECT_EQ(scan.last_record_form, c.last_record_form) << c.wanted;
  }
}

TEST(DrawScan, OneRecordIsFirstAndLast) {
  const std::vector<DrawRecord> records = {On("22.09.2012")};
  const DrawScan scan = ScanForDay(records, DayIndex(records), *rtl::ParseDate("01.09.2012"));
  EXPECT_EQ(scan.form, DrawForm::kFirstRecord);
  EXPECT_TRUE(scan.last_record_form);
}

TEST(DrawScan, ARecordOutOfOrderHidesTheDrawsBehindIt) {
  // The second record's date is the running maximum from there on, so a day in 2011 stops on it
  // and the 2012 record is never reached.
  const std::vector<DrawRecord> records = {On("05.01.2011"), On("08.01.2014"), On("07.01.2012")};
  const DrawScan scan = ScanForDay(records, DayIndex(records), *rtl::ParseDate("01.06.2011"));
  EXPECT_EQ(scan.current, 1u);
  EXPECT_EQ(scan.form, DrawForm::kFound);
}

TEST(DrawScan, ALastRecordDatedDayZeroIsNotShownAsTheLast) {
  // DrawRecord{} is dated 0: the wanted day lies after it, so it gets no form, and 0 is not above
  // 0, so it gets no last-record form either.
  const std::vector<DrawRecord> records = {DrawRecord{}};
  const DrawScan scan = ScanForDay(records, DayIndex(records), *rtl::ParseDate("01.06.2011"));
  EXPECT_EQ(scan.form, std::nullopt);
  EXPECT_FALSE(scan.last_record_form);
}

// The walk as the draw selection did it record by record, before the index found its stop.
DrawScan Walk(const std::vector<DrawRecord>& records, double wanted_day) {
  DrawScan scan;
  // The first record is compared before any step, which gives it the first-record form.
  if (records.front().Datum >= wanted_day) scan.form = DrawForm::kFirstRecord;
  std::size_t i = 0;
  // The walk moves on while the day lies after the current date; a NaN on either side makes the
  // comparison false and stops it.
  while (i + 1 < records.size() && wanted_day > records[i].Datum) {
    ++i;
    // The found form is set on the record that ends the loop, since a date on or after the day
    // fails the condition on the next check.
    if (records[i].Datum >= wanted_day) scan.form = DrawForm::kFound;
  }
  scan.current = i;
  scan.last_record_form = i + 1 == records.size() && records[i].Datum > 0;
  return scan;
}

TEST(DrawScan, IndexStopsWhereTheWalkStopsInAnyFile) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 random(11);
  std::uniform_int_distribution<int> day(-3, 40);
  for (int round = 0; round < 500; ++round) {
    // From 1 to 9 records, never none, since ScanForDay requires at least one.
    std::vector<DrawRecord> records(1 + round % 9);
    for (DrawRecord& record : records) {
      // Mostly in order, now and then out of order or no number at all.
      const int pick = day(random);
      record.Datum = pick < 0 ? nan : pick;
    }
    if (round % 3 == 0)
      std::sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.Datum < b.Datum; });
    const DayIndex index(records);
    // The wanted days lie before every date, on day 0, between whole days, inside the range, after
    // the largest possible date 40, and at NaN.
    for (const double wanted : {-1.0, 0.0, 0.5, 5.0, 17.0, 39.0, 41.0, nan}) {
      const DrawScan expected = Walk(records, wanted);
      const DrawScan scan = ScanForDay(records, index, wanted);
      EXPECT_EQ(scan.current, expected.current) << round << " " << wanted;
      EXPECT_EQ(scan.form, expected.form) << round << " " << wanted;
      EXPECT_EQ(scan.last_record_form, expected.last_record_form) << round << " " << wanted;
    }
  }
}

TEST(DayIndex, EveryRecordBeforeTheFirstNotBeforeADayIsDatedBeforeIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 random(12);
  std::uniform_int_distribution<int> day(-3, 40);
  for (int round = 0; round < 500; ++round) {
    // round % 9 allows an empty file, where FirstNotBefore must return 0.
    std::vector<DrawRecord> records(round % 9);
    for (DrawRecord& record : records) {
      const int pick = day(random);
      record.Datum = pick < 0 ? nan : pick;
    }
    const bool in_order = round % 3 == 0;
    if (in_order) {
      // In-order rounds replace NaN by 0 before sorting, so the dates compare in a strict order.
      for (DrawRecord& record : records) record.Datum = std::isnan(record.Datum) ? 0 : record.Datum;
      std::sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.Datum < b.Datum; });
    }
    const DayIndex index(records);
    for (const double wanted : {-1.0, 0.0, 0.5, 5.0, 17.0, 39.0, 41.0, nan}) {
      const std::size_t first = index.FirstNotBefore(wanted);
      ASSERT_LE(first, records.size());
      // A NaN wanted day gives 0, so this loop checks nothing for it.
      for (std::size_t i = 0; i < first; ++i) EXPECT_LT(records[i].Datum, wanted) << round;
      // In a file in date order nothing dated before the day is left to look at.
      if (in_order && !std::isnan(wanted) && first < records.size()) {
        EXPECT_GE(records[first].Datum, wanted) << round;
      }
    }
  }
}

}  // namespace
