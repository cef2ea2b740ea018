/*
 * Tests the text format of the tip cookies. EncodeTipps turns the grid's rows into one Tipps
 * string. ReadTipCookies takes the Tippanzahl and Spalten cookie texts together with that string,
 * and returns the rows to restore and whether the reading is complete. A table of cases fixes
 * which counts and Spalten values are accepted, and which rows come back when a reading fails.
 */
#include "tips/tip_cookie_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<TipTexts> kTwoTips = {{"4", "9", "17", "26", "33", "48"},
                                        {"2", "11", "19", "30", "41", "45"}};
// Six empty strings, as for a row with no number typed; it encodes as six separators.
const TipTexts kEmptyRow{};

// Rows run on with no mark between them, so a reader needs the row count to split them: two rows
// give twelve cells and twelve separators.
TEST(TipCookieFormat, TippsListsEveryNumberCellFollowedByTheSeparator) {
  EXPECT_EQ(EncodeTipps(kTwoTips), "4_9_17_26_33_48_2_11_19_30_41_45_");
  EXPECT_EQ(EncodeTipps({}), "");
  EXPECT_EQ(EncodeTipps({kEmptyRow}), "______");
}

// A round trip needs a count of 2 that matches the two rows written, here with Spalten 10.
TEST(TipCookieFormat, WrittenTipsReadBackUnchanged) {
  const TipCookieReading reading = ReadTipCookies("2", "10", EncodeTipps(kTwoTips));
  EXPECT_TRUE(reading.complete);
  EXPECT_EQ(reading.tips, kTwoTips);
}

// spalten is optional so that std::nullopt can stand for an absent Spalten cookie; tips is what
// the reading must give even when complete is false.
struct ReadingCase {
  const char* what;
  const char* tippanzahl;
  std::optional<std::string> spalten;
  const char* tipps;
  bool complete;
  std::vector<TipTexts> tips;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.what; }

class TipCookieReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(TipCookieReadingTest, GivesTheGridItsRowsOrFails) {
  const ReadingCase& c = GetParam();
  const TipCookieReading reading = ReadTipCookies(c.tippanzahl, c.spalten, c.tipps);
  EXPECT_EQ(reading.complete, c.complete) << c.what;
  EXPECT_EQ(reading.tips, c.tips) << c.what;
}

// The same texts as the first row of kTwoTips.
const TipTexts kFirst{"4", "9", "17", "26", "33", "48"};

// A failing count gives no rows at all. A missing or unreadable Spalten gives the counted number
// of empty rows. Spalten of 6 or 9 with one row gives none. Without a final separator the last
// text is not taken, so the sixth cell stays empty.
INSTANTIATE_TEST_SUITE_P(
    TipCookieFormat, TipCookieReadingTest,
    testing::Values(
        ReadingCase{"short Tipps leave later rows empty",
                    "2",
                    "10",
                    "4_9_17_26_33_48_",
                    true,
                    {kFirst, kEmptyRow}},
        ReadingCase{"no final separator leaves the last cell empty",
                    "1",
                    "10",
                    "4_9_17_26_33_48",
                    true,
                    {{"4", "9", "17", "26", "33", ""}}},
        ReadingCase{"zero rows", "0", "10", "", true, {}},
        ReadingCase{"the largest count the page makes", "48", "10", "", true,
                    std::vector<TipTexts>(48)},
        ReadingCase{"texts stand as they are",
                    "1",
                    "10",
                    "<b>_ 7_x\"y_'_;_%_",
                    true,
                    {{"<b>", " 7", "x\"y", "'", ";", "%"}}},
        ReadingCase{"Spalten of zero keeps the columns",
                    "1",
                    "0",
                    "1_2_3_4_5_6_",
                    true,
                    {{"1", "2", "3", "4", "5", "6"}}},
        ReadingCase{"negative Spalten keeps the columns",
                    "1",
                    "-3",
                    "1_2_3_4_5_6_",
                    true,
                    {{"1", "2", "3", "4", "5", "6"}}},
        ReadingCase{"more Spalten keep the columns",
                    "1",
                    "11",
                    "1_2_3_4_5_6_",
                    true,
                    {{"1", "2", "3", "4", "5", "6"}}},
        ReadingCase{"narrow Spalten without rows harm nothing", "0", "5", "", true, {}},
        ReadingCase{"count not a number", "abc", "10", "1_2_3_4_5_6_", false, {}},
        ReadingCase{"negative count", "-1", "10", "", false, {}},
        ReadingCase{"count above the page's largest", "49", "10", "", false, {}},
        ReadingCase{"huge count", "2147483647", "10", "", false, {}},
        ReadingCase{"count beyond any number", "99999999999", "10", "", false, {}},
        ReadingCase{"Spalten missing leaves the empty rows",
                    "2",
                    std::nullopt,
                    "1_2_",
                    false,
                    {kEmptyRow, kEmptyRow}},
        ReadingCase{
            "Spalten not a number leaves the empty rows", "1", "zehn", "1_2_", false, {kEmptyRow}},
        ReadingCase{"Spalten without the number cells", "1", "6", "1_2_3_4_5_6_", false, {}},
        ReadingCase{"Spalten without the check's cells", "1", "9", "1_2_3_4_5_6_", false, {}}));

}  // namespace
