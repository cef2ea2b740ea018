/*
 * Pins the exact text of each draw label, blanks included, for the three DrawForm cases on one
 * example draw. It then checks the end of the additional number in May 2013, the dash for values
 * the file does not hold, the cross-sum label and the screen-reader sentence. The cross sum 139 is
 * 4+11+19+27+33+45, so it takes only the six winning numbers and never Z or S.
 */
#include "draws/draw_texts.h"

#include <gtest/gtest.h>

#include "draws/additional_number.h"
#include "draws/draw_values.h"
#include "rtl/date_text.h"

namespace {

// The draw of Saturday 22.09.2012: 4 11 19 27 33 45, additional number 8, super number 7.
const DrawRecord kExample{.Datum = 41174.0,
                          .Zahlen = {4, 11, 19, 27, 33, 45, 8, 7},
                          .Spiel77 = {3, 8, 0, 5, 2, 9, 1},
                          .Super6 = {6, 4, 0, 2, 7, 5}};

// The found form gives Super 6 and Spiel 77 both their name and the date. Each label is compared
// whole because the forms also differ in their blanks.
TEST(DrawTexts, FoundFormNamesTheDateBeforeTheDigits) {
  const DrawTexts texts = ComposeDrawTexts(kExample, DrawForm::kFound);
  EXPECT_EQ(texts.label29, "Sa 22.09.12    4  11  19  27  33  45 Z:8   S:7            QS: 139");
  EXPECT_EQ(texts.label77, "Super6: Sa 22.09.12   6 4 0 2 7 5 ");
  EXPECT_EQ(texts.label79, "Spiel77:  Sa 22.09.12   3 8 0 5 2 9 1 ");
  EXPECT_TRUE(texts.additional_number);
}

// The first-record form keeps the game names but drops the date from Super 6 and Spiel 77.
TEST(DrawTexts, FirstRecordFormLeavesTheDateOutOfTheGameNumbers) {
  const DrawTexts texts = ComposeDrawTexts(kExample, DrawForm::kFirstRecord);
  EXPECT_EQ(texts.label29, "Sa 22.09.12     4  11  19  27  33  45 Z:8   S:7            QS: 139");
  EXPECT_EQ(texts.label77, "Super6:   6 4 0 2 7 5 ");
  EXPECT_EQ(texts.label79, "Spiel77:  3 8 0 5 2 9 1 ");
}

// The last-record form moves Z and S after QS, and the game labels keep only the date without
// their names.
TEST(DrawTexts, LastRecordFormPutsTheCrossSumBeforeTheExtraNumbers) {
  const DrawTexts texts = ComposeDrawTexts(kExample, DrawForm::kLastRecord);
  EXPECT_EQ(texts.label29, "Sa 22.09.12    4  11  19  27  33  45          QS: 139 Z:8 S:7");
  EXPECT_EQ(texts.label77, "Sa 22.09.12   6 4 0 2 7 5 ");
  EXPECT_EQ(texts.label79, "Sa 22.09.12   3 8 0 5 2 9 1 ");
}

// On 01.05.2013 the draw still has Z:8. From 04.05.2013 the Z field gives way to blanks, while S
// and QS stay where they were.
TEST(DrawTexts, DrawsFromFourthMayTwentyThirteenHaveNoAdditionalNumber) {
  DrawRecord record = kExample;
  record.Datum = *rtl::ParseDate("01.05.2013");
  DrawTexts texts = ComposeDrawTexts(record, DrawForm::kFound);
  EXPECT_TRUE(texts.additional_number);
  EXPECT_EQ(texts.label29, "Mi 01.05.13    4  11  19  27  33  45 Z:8   S:7            QS: 139");

  record.Datum = *rtl::ParseDate("04.05.2013");
  texts = ComposeDrawTexts(record, DrawForm::kFound);
  EXPECT_FALSE(texts.additional_number);
  EXPECT_EQ(texts.label29, "Sa 04.05.13    4  11  19  27  33  45      S:7            QS: 139");
}

// A number the file does not hold is never shown as a number.
TEST(DrawTexts, ValuesTheFileDoesNotHoldReadAsADash) {
  // Zahlen[6] of 0 means an additional number nobody recorded, and kUnknownValue means an unknown
  // super number; both read as a dash.
  DrawRecord record = kExample;
  record.Zahlen[6] = 0;  // old files: no additional number recorded
  record.Zahlen[7] = kUnknownValue;
  record.Spiel77.fill(kUnknownValue);
  // One unknown Super 6 digit is enough for the whole game to show as a single dash.
  record.Super6[3] = kUnknownValue;
  DrawTexts texts = ComposeDrawTexts(record, DrawForm::kFound);
  EXPECT_EQ(texts.label29, "Sa 22.09.12    4  11  19  27  33  45 Z:–   S:–            QS: 139");
  EXPECT_EQ(texts.label77, "Super6: Sa 22.09.12   – ");
  EXPECT_EQ(texts.label79, "Spiel77:  Sa 22.09.12   – ");
  texts = ComposeDrawTexts(record, DrawForm::kLastRecord);
  EXPECT_EQ(texts.label29, "Sa 22.09.12    4  11  19  27  33  45          QS: 139 Z:– S:–");
  // A super number of 0 and zero digits are real results.
  record.Zahlen[7] = 0;
  record.Spiel77.fill(0);
  // Zahlen[6] is still 0, so Z stays a dash, while S:0 and the seven zero digits are shown as
  // numbers.
  texts = ComposeDrawTexts(record, DrawForm::kFirstRecord);
  EXPECT_EQ(texts.label29, "Sa 22.09.12     4  11  19  27  33  45 Z:–   S:0            QS: 139");
  EXPECT_EQ(texts.label79, "Spiel77:  0 0 0 0 0 0 0 ");
}

TEST(DrawTexts, AdditionalNumberEndsOnFourthMayTwentyThirteen) {
  // The day before the cut-off and the cut-off day itself.
  EXPECT_TRUE(HasAdditionalNumber(*rtl::ParseDate("03.05.2013")));
  EXPECT_FALSE(HasAdditionalNumber(*rtl::ParseDate("04.05.2013")));
}

TEST(DrawTexts, CrossSumTextHasFiveBlanksBeforeQs) {
  EXPECT_EQ(CrossSumText(41174.0, 139), "Sa 22.09.12     QS: 139");
}

TEST(DrawTexts, DrawSentenceNamesTheLastNumberAsItIsShown) {
  EXPECT_EQ(DrawSentence(46256.0, {3, 11, 17, 25, 38, 44}, 4, false),
            "Ziehung vom Sa 22.08.26: 3, 11, 17, 25, 38, 44, Superzahl 4");
  // With the additional flag set, a 0 reads as unbekannt because 0 is no additional number;
  // kUnknownValue as a super number does the same.
  EXPECT_EQ(DrawSentence(41174.0, {1, 2, 3, 4, 5, 49}, 12, true),
            "Ziehung vom Sa 22.09.12: 1, 2, 3, 4, 5, 49, Zusatzzahl 12");
  EXPECT_EQ(DrawSentence(41174.0, {1, 2, 3, 4, 5, 49}, 0, true),
            "Ziehung vom Sa 22.09.12: 1, 2, 3, 4, 5, 49, Zusatzzahl unbekannt");
  EXPECT_EQ(DrawSentence(46256.0, {3, 11, 17, 25, 38, 44}, kUnknownValue, false),
            "Ziehung vom Sa 22.08.26: 3, 11, 17, 25, 38, 44, Superzahl unbekannt");
}

}  // namespace
