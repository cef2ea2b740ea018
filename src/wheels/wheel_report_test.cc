/*
 * Checks the report's German texts character for character. It also checks the win table on a full
 * wheel and on the 22-point Steiner wheel built from constructions.h.
 */
#include "wheels/wheel_report.h"

#include <gtest/gtest.h>

#include "wheels/constructions.h"

namespace wheels {
namespace {

TEST(WheelReport, StatesAProvenGuaranteeInFull) {
  // covered equals subsets, so Proven() holds and the text carries no share.
  BuiltWheel built{.wheel = SteinerThreeSixTwentyTwo(), .covered = 74613, .subsets = 74613};
  EXPECT_EQ(GuaranteeText(built, {3, 6}),
            "geprüft: 3 Richtige, wenn 6 Gewinnzahlen unter Ihren 22 Zahlen sind");
}

TEST(WheelReport, StatesTheShareRoundedDownWhenNotEverySubsetIsCovered) {
  // The counts are set by hand and do not belong to FullWheel(10). GuaranteeText only reads the
  // two counts and the wheel's points.
  BuiltWheel built{.wheel = FullWheel(10), .covered = 9999, .subsets = 10000};
  EXPECT_EQ(GuaranteeText(built, {4, 5}),
            "geprüft: 4 Richtige in 99,9 % der Fälle, wenn 5 Gewinnzahlen unter Ihren 10 Zahlen "
            "sind");
  // 99999 of 100000 is 999.99 tenths, truncated to 999, so 100 % is not shown.
  EXPECT_EQ(ShareText(99999, 100000), "99,9 %");
  EXPECT_EQ(ShareText(987, 1000), "98,7 %");
}

TEST(WheelReport, PricesInEuroWithGroupedThousands) {
  EXPECT_EQ(PriceText(15, 120), "15 Tipps, 18,00 €");
  EXPECT_EQ(PriceText(1, 120), "1 Tipp, 1,20 €");
  // 924 tips at 125 cents is 115500 cents: that splits into 1155 euro, grouped as "1.155", and
  // "00" cents.
  EXPECT_EQ(PriceText(924, 125), "924 Tipps, 1.155,00 €");
  EXPECT_EQ(GroupedNumber(13983816), "13.983.816");
}

TEST(WheelReport, TheFullWheelWinsAsManyAsAreDrawnAmongTheChosen) {
  // Four rows are expected, for 3 to 6 drawn numbers. The test requires every such set to score
  // exactly as many as were drawn, in all Binomial(8, drawn) cases.
  const std::vector<WinRow> rows = WinTable(FullWheel(8));
  ASSERT_EQ(rows.size(), 4u);
  for (const WinRow& row : rows) {
    EXPECT_EQ(row.least, row.drawn);
    EXPECT_EQ(row.most, row.drawn);
    EXPECT_EQ(row.least_count, Binomial(8, row.drawn));
  }
}

TEST(WheelReport, TheSteinerSystemGuaranteesThreeAndSometimesMore) {
  const std::vector<WinRow> rows = WinTable(SteinerThreeSixTwentyTwo());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].least, 3);  // three drawn: the one tip through them
  // Every one of the C(22,3) triples reaches the most, which is 3, so no triple is left out.
  EXPECT_EQ(rows[0].most_count, Binomial(22, 3));
  EXPECT_EQ(rows[3].least, 3);
  EXPECT_EQ(rows[3].most, 6);
  EXPECT_EQ(rows[3].most_count, 77u);  // six drawn are a tip only when they are one
}

}  // namespace
}  // namespace wheels
