// The ticket check marks one grid row for one tip, the complete check every row with its hit
// count and the win sound, and the short-term check asks the draws of the last weeks.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/short_term_window.h"
#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"

namespace {

// The four backgrounds the page writes into grid cells; a cell that was never coloured reads -1 in
// these tests.
constexpr int kLime = 0x00FF00;
constexpr int kRed = 0xFF0000;
constexpr int kLightBlue = 0xADD8E6;
constexpr int kLavender = 0xE6E6FA;

using TipTexts = std::array<std::string, 6>;

// The draw the page checks against, put into its fields as a selection would.
void HoldDraw(TIWForm2& page, const std::string& day, std::vector<int> numbers,
              int additional = 0) {
  // Every check below compares against the draw loaded here, so it must be loaded before
  // Zettelcheck or Komplettcheck runs; CompleteCheck loads a second draw partway through and
  // checks again.
  page.LoadDraw(Draw(day, std::move(numbers), additional));
}

// Sets the grid to exactly tips.size() rows. Column 0 takes the row label and columns 7, 8 and 9
// the edit icon, hit count and cross sum, as the tests read them back.
void SetTips(TIWForm2& page, const std::vector<TipTexts>& tips) {
  page.IWGrid1->SetRowCount(static_cast<int>(tips.size()));
  // Place p of a tip lands in column p + 1, so tips[0][0] fills cell (0, 1).
  for (int row = 0; row < static_cast<int>(tips.size()); ++row) {
    for (int col = 1; col <= 6; ++col)
      page.IWGrid1->MutableCell(row, col).text = tips[row][col - 1];
  }
}

// Passes the six texts unparsed. Zettelcheck does its own parsing and stops at the first text that
// is no number.
void Check(TIWForm2& page, const TipTexts& tip, int row) {
  page.Zettelcheck(tip[0], tip[1], tip[2], tip[3], tip[4], tip[5], row);
}

int Background(TIWForm2& page, int row, int col) { return page.IWGrid1->Cell(row, col).background; }

TEST(TicketCheck, MarksHitsLabelEditIconAndCrossSum) {
  PageFixture page(std::vector<DrawRecord>{});
  HoldDraw(page.page(), "16.09.2017", {1, 2, 3, 40, 41, 42});
  const TipTexts tip = {"1", "2", "3", "4", "5", "6"};
  SetTips(page.page(), {tip});
  Check(page.page(), tip, 0);

  // Gewinn holds the hit count of the tip just checked: 1, 2 and 3 are drawn, 4, 5 and 6 are not.
  EXPECT_EQ(page->Gewinn, 3);
  for (int col : {1, 2, 3}) EXPECT_EQ(Background(page.page(), 0, col), kLime) << col;
  for (int col : {4, 5, 6}) EXPECT_EQ(Background(page.page(), 0, col), -1) << col;
  const web::GridCell& label = page->IWGrid1->Cell(0, 0);
  EXPECT_EQ(label.text, "1.");
  EXPECT_EQ(label.font_size, 12);
  EXPECT_TRUE(label.clickable);
  EXPECT_TRUE(label.centred);
  const web::GridCell& icon = page->IWGrid1->Cell(0, 7);
  EXPECT_TRUE(icon.raw_html);
  EXPECT_EQ(icon.text, "<img src=\"/images/edit.gif\" alt=\"Tipp 1 bearbeiten\">");
  EXPECT_TRUE(icon.clickable);
  // Column 9 holds the tip's cross sum, 1+2+3+4+5+6 = 21.
  EXPECT_EQ(page->IWGrid1->Cell(0, 9).text, "21");
  EXPECT_EQ(page->IWGrid1->Cell(0, 9).font_size, 12);
}

TEST(TicketCheck, AdditionalNumberCountsOnlyBeforeFourthMayTwentyThirteen) {
  for (const auto& [day, zusatz] :
       std::vector<std::pair<std::string, bool>>{{"27.04.2013", true}, {"04.05.2013", false}}) {
    PageFixture page(std::vector<DrawRecord>{});
    // The tip holds 7, the additional number, but none of the six winning numbers.
    HoldDraw(page.page(), day, {1, 2, 3, 4, 5, 6}, 7);
    const TipTexts tip = {"7", "8", "9", "10", "11", "12"};
    SetTips(page.page(), {tip});
    Check(page.page(), tip, 0);
    // A match on the additional number never adds to Gewinn. It only sets Zusatz, and only for the
    // draw dated before the cut-off, so 04.05.2013 leaves it false.
    EXPECT_EQ(page->Gewinn, 0) << day;
    EXPECT_EQ(page->Zusatz, zusatz) << day;
    for (int col = 1; col <= 6; ++col) EXPECT_EQ(Background(page.page(), 0, col), -1) << day;
  }
}

TEST(TicketCheck, RepeatedTipNumberCountsTwice) {
  PageFixture page(std::vector<DrawRecord>{});
  HoldDraw(page.page(), "16.09.2017", {5, 20, 30, 40, 41, 42});
  Check(page.page(), {"5", "5", "6", "7", "8", "9"}, 0);  // no grid rows: counted, not marked
  // Each place is compared on its own, so both places holding 5 match the single drawn 5.
  EXPECT_EQ(page->Gewinn, 2);
  EXPECT_EQ(page->IWGrid1->RowCount(), 0);
}

TEST(TicketCheck, TextThatIsNoNumberEndsTheCheckThere) {
  PageFixture page(std::vector<DrawRecord>{});
  HoldDraw(page.page(), "16.09.2017", {1, 2, 30, 40, 41, 42});
  const TipTexts tip = {"1", "2", "", "4", "5", "6"};
  SetTips(page.page(), {tip});
  Check(page.page(), tip, 0);
  // Only places 1 and 2 met the first winning number before the empty third place.
  EXPECT_EQ(page->Gewinn, 1);
  EXPECT_EQ(Background(page.page(), 0, 1), kLime);
  EXPECT_EQ(Background(page.page(), 0, 2), -1);
  // Label, edit icon and cross sum are written only when all six places parse, so a row cut short
  // keeps these cells empty.
  EXPECT_EQ(page->IWGrid1->Cell(0, 0).text, "");
  EXPECT_EQ(page->IWGrid1->Cell(0, 7).text, "");
  EXPECT_EQ(page->IWGrid1->Cell(0, 9).text, "");
}

TEST(TicketCheck, RowColoursAlternateAndSpareTheKeepMark) {
  PageFixture page(std::vector<DrawRecord>{});
  SetTips(page.page(), std::vector<TipTexts>(5));
  // Red in column 0 is the keep mark that Farbezurueck has to leave alone.
  page->IWGrid1->MutableCell(3, 0).background = kRed;
  page->Farbezurueck();
  // Row 3 takes lavender and row 4 light blue in columns 1 to 9, and every reset cell is centred.
  for (int col = 1; col <= 9; ++col) {
    EXPECT_EQ(Background(page.page(), 3, col), kLavender) << col;
    EXPECT_EQ(Background(page.page(), 4, col), kLightBlue) << col;
    EXPECT_TRUE(page->IWGrid1->Cell(3, col).centred);
  }
  EXPECT_EQ(Background(page.page(), 3, 0), kRed);
  // Row 4's label cell was never coloured and stays -1, so the reset does not paint column 0.
  EXPECT_EQ(Background(page.page(), 4, 0), -1);
}

TEST(TicketCheck, CellOutsideTheGridIsAnError) {
  PageFixture page(std::vector<DrawRecord>{});
  SetTips(page.page(), std::vector<TipTexts>(1));
  // The grid has one row and columns 0 to 9, so row 1 and column 10 both lie outside it.
  EXPECT_THROW(page->ZelleBG(1, 1, kLime), std::out_of_range);
  EXPECT_THROW(page->ZelleBG(0, 10, kLime), std::out_of_range);
}

TEST(CompleteCheck, WritesHitCountsColoursWinnersAndPlaysTheSound) {
  PageFixture page(std::vector<DrawRecord>{});
  HoldDraw(page.page(), "16.09.2017", {1, 2, 3, 4, 5, 6});
  SetTips(page.page(), {{"1", "2", "10", "11", "12", "13"},
                        {"1", "2", "3", "11", "12", "13"},
                        {"1", "2", "3", "4", "5", "6"}});
  page->Komplettcheck();
  EXPECT_EQ(page->IWGrid1->Cell(0, 8).text, "2");
  EXPECT_EQ(page->IWGrid1->Cell(1, 8).text, "3");
  EXPECT_EQ(page->IWGrid1->Cell(2, 8).text, "6");
  // Two hits leave the count cell light blue, while three and six turn it lime.
  EXPECT_EQ(Background(page.page(), 0, 8), kLightBlue);
  EXPECT_EQ(Background(page.page(), 1, 8), kLime);
  EXPECT_EQ(Background(page.page(), 2, 8), kLime);
  // One winning row is enough to switch the audio on with the win sound.
  EXPECT_TRUE(page->IWAudio1->auto_play());
  EXPECT_EQ(page->IWAudio1->src(), "/yippee.mp3");

  // Against a draw no row wins, the sound goes off and the old hit marks are gone.
  HoldDraw(page.page(), "20.09.2017", {40, 41, 42, 43, 44, 45});
  page->Komplettcheck();
  EXPECT_FALSE(page->IWAudio1->auto_play());
  // Rechecking recomputes every count and resets the hit marks, so cell (2, 1), lime before, is
  // light blue again.
  EXPECT_EQ(page->IWGrid1->Cell(2, 8).text, "0");
  EXPECT_EQ(Background(page.page(), 2, 8), kLightBlue);
  EXPECT_EQ(Background(page.page(), 2, 1), kLightBlue);
}

TEST(CompleteCheck, HitAdditionalNumberTurnsTheCountRed) {
  PageFixture page(std::vector<DrawRecord>{});
  // The draw is dated before the additional-number cut-off, so the 9 in the tip counts as an
  // additional hit.
  HoldDraw(page.page(), "22.09.2012", {1, 2, 3, 4, 40, 41}, 9);
  SetTips(page.page(), {{"1", "2", "3", "4", "9", "20"}});
  page->Komplettcheck();
  // The count shows only the four main hits, and the additional hit shows in the red background
  // instead.
  EXPECT_EQ(page->IWGrid1->Cell(0, 8).text, "4");
  EXPECT_EQ(Background(page.page(), 0, 8), kRed);
  EXPECT_TRUE(page->IWAudio1->auto_play());
}

TEST(CompleteCheck, EmptyGridLeavesTheSoundOff) {
  PageFixture page(std::vector<DrawRecord>{});
  HoldDraw(page.page(), "16.09.2017", {1, 2, 3, 4, 5, 6});
  // Switched on beforehand, so the test proves that a run over zero rows switches the sound off.
  page->IWAudio1->SetAutoPlay(true);
  page->Komplettcheck();
  EXPECT_FALSE(page->IWAudio1->auto_play());
  EXPECT_EQ(page->IWGrid1->RowCount(), 0);
}

TEST(CompleteCheck, RowWithABadCellIsColouredByTheHitsFoundBeforeIt) {
  PageFixture page(std::vector<DrawRecord>{});
  HoldDraw(page.page(), "16.09.2017", {1, 2, 3, 4, 5, 6});
  SetTips(page.page(), {{"1", "x", "3", "4", "5", "6"}});
  page->Komplettcheck();
  // Only place 1 hits before the bad "x", so the count is 1 and the row stays light blue.
  EXPECT_EQ(page->IWGrid1->Cell(0, 8).text, "1");
  EXPECT_EQ(Background(page.page(), 0, 8), kLightBlue);
  EXPECT_EQ(page->IWGrid1->Cell(0, 7).text, "");  // no edit icon for a row short of numbers
}

// Draws around the evaluation date Wednesday 27.09.2017.
std::vector<DrawRecord> RecentDraws() {
  // The records are in date order. AgreesWithTheFastWindowScan inserts by index so that 18.09 and
  // 21.09 fall between their neighbours.
  return {
      Draw("09.09.2017", {1, 2, 3, 4, 5, 6}, 0, 1),
      Draw("13.09.2017", {1, 2, 3, 4, 5, 6}, 0, 2),
      Draw("16.09.2017", {1, 2, 3, 4, 40, 41}, 0, 3),
      Draw("20.09.2017", {10, 11, 12, 13, 14, 15}, 0, 4),
      Draw("23.09.2017", {1, 2, 40, 41, 42, 43}, 0, 5),
      Draw("27.09.2017", {20, 21, 22, 23, 24, 25}, 0, 6),
  };
}

TEST(ShortTermCheck, LooksAtTheWeeksEndingWithTheEvaluationDate) {
  PageFixture page(RecentDraws(), "27.09.2017");
  page.Start();
  // The calendar starts on the evaluation date given to the fixture, and every window below ends
  // on it.
  ASSERT_EQ(rtl::FormatDate(page->IWCalendar1->date()), "27.09.2017");
  // Two weeks: after 13.09 up to 27.09, so the full hits of 13.09 stay outside.
  EXPECT_TRUE(page->kurzzeitCheck(1, 2, 3, 4, 5, 6, 5, 2));
  // kurzzeitCheck fails on the first draw in the window reaching the demanded hits: 16.09 holds 1
  // to 4, which is four hits.
  EXPECT_FALSE(page->kurzzeitCheck(1, 2, 3, 4, 5, 6, 4, 2));
  EXPECT_EQ(rtl::FormatDate(page->Datum1), "16.09.2017");  // stopped on the four hits
  EXPECT_EQ(page->Gewinn, 4);
  // After a check dfb equals the calendar's date.
  EXPECT_EQ(page->dfb, page->IWCalendar1->date());
  // Three weeks reach the full hits of 09.09 and 13.09.
  EXPECT_FALSE(page->kurzzeitCheck(1, 2, 3, 4, 5, 6, 6, 3));
  // Every draw up to the evaluation date.
  EXPECT_FALSE(page->kurzzeitCheck(20, 21, 22, 23, 24, 25, 6, 1000000));
}

TEST(ShortTermCheck, ZeroHitsFailsOnAnyDrawOfTheWindow) {
  PageFixture page(RecentDraws(), "27.09.2017");
  page.Start();
  // One week runs from after 20.09 to 27.09. The draws of 23.09 and 27.09 each give 0 hits, and 0
  // already meets a demand of 0.
  EXPECT_FALSE(page->kurzzeitCheck(7, 8, 9, 30, 31, 32, 0, 1));
  EXPECT_TRUE(page->kurzzeitCheck(7, 8, 9, 30, 31, 32, 0, 0));  // the window is empty
}

TEST(ShortTermCheck, LeavesTheLastDrawItLookedAtAndRowZeroMarked) {
  PageFixture page(RecentDraws(), "27.09.2017");
  page.Start();
  // Row 0 holds an unrelated tip. The check still marks its cells by the places of the candidate
  // and writes the candidate's cross sum there.
  SetTips(page.page(), {{"30", "31", "32", "33", "34", "35"}});
  EXPECT_TRUE(page->kurzzeitCheck(1, 2, 22, 23, 48, 49, 5, 2));
  EXPECT_EQ(rtl::FormatDate(page->Datum1), "27.09.2017");
  // Zahl keeps the fields of the last draw read: Zahl[1] is its first number 20, and Zahl[8] the 6
  // given as that record's last Draw argument.
  EXPECT_EQ(page->Zahl[1], 20);
  EXPECT_EQ(page->Zahl[8], 6);
  // 22 and 23 of the candidate are in the draw of 27.09.
  EXPECT_EQ(page->Gewinn, 2);
  EXPECT_EQ(page->IWGrid1->Cell(0, 9).text, "145");  // the candidate's cross sum
  // Places 1 and 2 hit on 16.09 and 23.09; places 3 and 4 on 27.09: marks add up.
  for (int col : {1, 2, 3, 4}) EXPECT_EQ(Background(page.page(), 0, col), kLime) << col;
  for (int col : {5, 6}) EXPECT_NE(Background(page.page(), 0, col), kLime) << col;
}

TEST(ShortTermCheck, MissingDrawFileIsAnError) {
  PageFixture page = PageFixture::WithoutDrawFile("27.09.2017");
  EXPECT_THROW(page->kurzzeitCheck(1, 2, 3, 4, 5, 6, 3, 2), std::runtime_error);
}

// The generator asks through FirstWindowHit; it must answer as the page's own check does,
// damaged records included.
TEST(ShortTermCheck, AgreesWithTheFastWindowScan) {
  std::vector<DrawRecord> draws = RecentDraws();
  // This record repeats 5 and holds 0.
  draws.insert(draws.begin() + 3, Draw("18.09.2017", {5, 5, 5, 40, 41, 0}, 0, 7));
  // This record holds 50, 60 and 255.
  draws.insert(draws.begin() + 5, Draw("21.09.2017", {1, 2, 50, 60, 255, 5}, 0, 8));
  PageFixture page(draws, "27.09.2017");
  page.Start();
  // The scan's table is built from the same records the page reads, so both judge identical data.
  const DrawHitTable table(draws);
  const std::vector<SixNumbers> tips = {{1, 2, 3, 4, 5, 6},       {5, 40, 41, 42, 43, 44},
                                        {5, 5, 6, 7, 8, 9},       {0, 50, 60, 1, 2, 3},
                                        {20, 21, 22, 23, 24, 25}, {7, 8, 9, 30, 31, 32}};
  for (const SixNumbers& tip : tips) {
    // The demands run from 0 to 7, and the weeks include an empty window (0) and one covering
    // every record.
    for (int hits = 0; hits <= 7; ++hits) {
      for (int weeks : {0, 1, 2, 3, 1000000}) {
        const auto first = FirstWindowHit(table, PreparedNumbers(tip), hits,
                                          ShortTermWindow{page->IWCalendar1->date(), weeks});
        const bool passes =
            page->kurzzeitCheck(tip[0], tip[1], tip[2], tip[3], tip[4], tip[5], hits, weeks);
        // The page passes exactly when the scan finds no hit. On a hit, both must stop on the same
        // record, which the page leaves in Datum1.
        ASSERT_EQ(passes, !first.has_value()) << tip[0] << " " << hits << " " << weeks;
        if (first) {
          ASSERT_EQ(page->Datum1, draws[*first].Datum);
        }
      }
    }
  }
}

}  // namespace
