/*
 * Checks TipsCsv on a filled kept row and an empty unkept row: numbering starts at 1, empty cells
 * become adjacent separators and lines end in CRLF.
 */
#include "tips/tip_csv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TipCsv, OneLineARowWithItsNumbersAsTheyStandAndTheKeepMark) {
  const std::vector<TipCsvRow> rows = {{{"3", "11", "19", "27", "38", "45"}, true},
                                       {{"", "", "", "", "", ""}, false}};
  EXPECT_EQ(TipsCsv(rows),
            "nr;z1;z2;z3;z4;z5;z6;behalten\r\n"
            "1;3;11;19;27;38;45;1\r\n"
            "2;;;;;;;0\r\n");
}

}  // namespace
