#include "draws/csv_import.h"

#include <gtest/gtest.h>

#include <string>

#include "draws/draw_values.h"

namespace {

constexpr char kHeader[] = "date;n1;n2;n3;n4;n5;n6;zusatzzahl;superzahl;spiel77;super6\n";
constexpr char kGood[] = "2012-09-22;4;11;19;27;33;45;8;7;3805291;640275\n";

// An empty field is stored out of range, so that the page tells it from a real 0.
TEST(CsvImport, ReadsDrawsWithAndWithoutTheLaterGames) {
  constexpr uint8_t u = kUnknownValue;
  // The first line leaves the last four fields empty, and the third gives a super number 0
  // together with game numbers that have leading zeros.
  const CsvImportResult result = ImportDrawCsv(std::string(kHeader) +
                                               "1955-10-09;3;12;13;16;23;41;;;;\n"
                                               "2012-09-22;4;11;19;27;33;45;8;7;3805291;640275\n"
                                               "2013-05-04;45;2;30;9;17;1;;0;0000001;000000\n");
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.records.size(), 3u);
  EXPECT_EQ(result.records[0], (DrawRecord{.Datum = 20371,
                                           .Zahlen = {3, 12, 13, 16, 23, 41, u, u},
                                           .Spiel77 = {u, u, u, u, u, u, u},
                                           .Super6 = {u, u, u, u, u, u}}));
  // Spiel 77 and Super 6 are stored one digit per element, in the order they are written.
  EXPECT_EQ(result.records[1], (DrawRecord{.Datum = 41174,
                                           .Zahlen = {4, 11, 19, 27, 33, 45, 8, 7},
                                           .Spiel77 = {3, 8, 0, 5, 2, 9, 1},
                                           .Super6 = {6, 4, 0, 2, 7, 5}}));
  // The numbers keep the order of the line.
  EXPECT_EQ(result.records[2], (DrawRecord{.Datum = 41398,
                                           .Zahlen = {45, 2, 30, 9, 17, 1, u, 0},
                                           .Spiel77 = {0, 0, 0, 0, 0, 0, 1},
                                           .Super6 = {0, 0, 0, 0, 0, 0}}));
}

TEST(CsvImport, AcceptsCrlfAndAMissingFinalNewline) {
  const CsvImportResult result = ImportDrawCsv(
      "date;n1;n2;n3;n4;n5;n6;zusatzzahl;superzahl;spiel77;super6\r\n"
      "1955-10-09;3;12;13;16;23;41;;;;\r\n"
      "1955-10-16;3;12;18;30;32;49;;;;");
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.records.size(), 2u);
}

TEST(CsvImport, HeaderAloneGivesNoDraws) {
  const CsvImportResult result = ImportDrawCsv(kHeader);
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(result.records.empty());
}

TEST(CsvImport, HeaderLineIsRequired) {
  const std::string kError =
      "Zeile 1: Kopfzeile erwartet: \"" + std::string(kHeader, sizeof kHeader - 2) + "\"";
  for (const std::string& text :
       {std::string(), "date;n1\n" + std::string(kGood), std::string(kGood) + kGood}) {
    const CsvImportResult result = ImportDrawCsv(text);
    EXPECT_EQ(result.error, kError) << text;
    EXPECT_TRUE(result.records.empty()) << text;
  }
}

TEST(CsvImport, FirstBadLineIsNamedWithItsReason) {
  struct BadCase {
    std::string text;
    std::string error;
  };
  const BadCase kCases[] = {
      {"2012-09-22;4;11;19;27;33;45;8;7;3805291\n", "Zeile 2: 11 Felder erwartet, 10 gefunden"},
      {"\n", "Zeile 2: 11 Felder erwartet, 1 gefunden"},
      {std::string(kGood) + "\n", "Zeile 3: 11 Felder erwartet, 1 gefunden"},
      {"22.09.2012;4;11;19;27;33;45;8;7;;\n",
       "Zeile 2: Datum ist kein Datum JJJJ-MM-TT: \"22.09.2012\""},
      {"2013-02-29;4;11;19;27;33;45;8;7;;\n",
       "Zeile 2: Datum ist kein Datum JJJJ-MM-TT: \"2013-02-29\""},
      {std::string(kGood) + kGood,
       "Zeile 3: Datum liegt nicht nach dem Datum der Zeile davor: \"2012-09-22\""},
      {std::string(kGood) + "2012-09-19;4;11;19;27;33;45;8;7;;\n",
       "Zeile 3: Datum liegt nicht nach dem Datum der Zeile davor: \"2012-09-19\""},
      {"2012-09-22;4;11;50;27;33;45;8;7;;\n",
       "Zeile 2: Zahl 3 ist keine Zahl von 1 bis 49: \"50\""},
      {"2012-09-22;0;11;19;27;33;45;8;7;;\n", "Zeile 2: Zahl 1 ist keine Zahl von 1 bis 49: \"0\""},
      {"2012-09-22;4;11;19;27;33;;8;7;;\n", "Zeile 2: Zahl 6 ist keine Zahl von 1 bis 49: \"\""},
      {"2012-09-22;4;11;19;x;33;45;8;7;;\n", "Zeile 2: Zahl 4 ist keine Zahl von 1 bis 49: \"x\""},
      {"2012-09-22;4;11;19;27;11;45;8;7;;\n", "Zeile 2: Zahl 5 ist gleich Zahl 2: \"11\""},
      {"2012-09-22;4;11;19;27;33;45;0;7;;\n",
       "Zeile 2: Zusatzzahl ist keine Zahl von 1 bis 49: \"0\""},
      {"2012-09-22;4;11;19;27;33;45;8;10;;\n",
       "Zeile 2: Superzahl ist keine Zahl von 0 bis 9: \"10\""},
      {"2012-09-22;4;11;19;27;33;45;8;7;380529;\n",
       "Zeile 2: Spiel 77 ist keine siebenstellige Zahl: \"380529\""},
      {"2012-09-22;4;11;19;27;33;45;8;7;38O5291;\n",
       "Zeile 2: Spiel 77 ist keine siebenstellige Zahl: \"38O5291\""},
      {"2012-09-22;4;11;19;27;33;45;8;7;;+40275\n",
       "Zeile 2: Super 6 ist keine sechsstellige Zahl: \"+40275\""},
  };
  for (const BadCase& c : kCases) {
    const CsvImportResult result = ImportDrawCsv(kHeader + c.text);
    EXPECT_EQ(result.error, c.error) << c.text;
    EXPECT_TRUE(result.records.empty()) << c.text;
  }
}

}  // namespace
