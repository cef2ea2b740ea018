#include "draws/draw_scan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rtl/date_text.h"

namespace {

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
  const ScanCase cases[] = {
      {"01.01.2012", 0, DrawForm::kFirstRecord, false},  // before the first draw
      {"22.09.2012", 0, DrawForm::kFirstRecord, false},  // the first draw's day
      {"24.09.2012", 1, DrawForm::kFound, false},        // between two draws: the later one
      {"26.09.2012", 1, DrawForm::kFound, false},        // a draw day
      {"29.09.2012", 2, DrawForm::kFound, true},         // the last draw: found, then last form
      {"01.10.2012", 2, std::nullopt, true},             // after the last draw
  };
  for (const ScanCase& c : cases) {
    const DrawScan scan = ScanForDay(records, *rtl::ParseDate(c.wanted));
    EXPECT_EQ(scan.current, c.current) << c.wanted;
    EXPECT_EQ(scan.form, c.form) << c.wanted;
    EXPECT_EQ(scan.last_record_form, c.last_record_form) << c.wanted;
  }
}

TEST(DrawScan, OneRecordIsFirstAndLast) {
  const std::vector<DrawRecord> records = {On("22.09.2012")};
  const DrawScan scan = ScanForDay(records, *rtl::ParseDate("01.09.2012"));
  EXPECT_EQ(scan.form, DrawForm::kFirstRecord);
  EXPECT_TRUE(scan.last_record_form);
}

TEST(DrawScan, ARecordOutOfOrderHidesTheDrawsBehindIt) {
  const std::vector<DrawRecord> records = {On("05.01.2011"), On("08.01.2014"), On("07.01.2012")};
  const DrawScan scan = ScanForDay(records, *rtl::ParseDate("01.06.2011"));
  EXPECT_EQ(scan.current, 1u);
  EXPECT_EQ(scan.form, DrawForm::kFound);
}

TEST(DrawScan, ALastRecordDatedDayZeroIsNotShownAsTheLast) {
  const std::vector<DrawRecord> records = {DrawRecord{}};
  const DrawScan scan = ScanForDay(records, *rtl::ParseDate("01.06.2011"));
  EXPECT_EQ(scan.form, std::nullopt);
  EXPECT_FALSE(scan.last_record_form);
}

}  // namespace
