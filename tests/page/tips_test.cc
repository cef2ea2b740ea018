// The tip grid's clicks, the number picker, the tip cookies and the hand-over to the shop,
// driven through the page as a browser drives them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/fixtures/page_fixture.h"
#include "tips/shop_address.h"
#include "tips/tip_rows.h"

namespace {

// The label cell's background: red on the first click, lavender on the second. A cell never
// clicked keeps -1, as row 0 shows in the first test.
constexpr int kRed = 0xFF0000;
constexpr int kLavender = 0xE6E6FA;
// Expected cookie lifetime in seconds: 365 * 24 * 3600 = 31,536,000.
constexpr int kOneYear = 365 * 24 * 3600;
const std::string kReadAlert =
    "In Ihrm Browser sind die Cookies deaktiviert, dadurch können die Tipps bei abgabe nicht "
    "gespeichert werden!";
const std::vector<TipTexts> kTwoTips = {{"4", "9", "17", "26", "33", "48"},
                                        {"2", "11", "19", "30", "41", "45"}};
// What the hand-over writes for kTwoTips: the tip count, the column count, and all the numbers
// with an underscore after each one, trailing one included. The cookie tests feed these back to a
// new session.
const std::map<std::string, std::string, std::less<>> kTwoTipCookies = {
    {"Tippanzahl", "2"}, {"Spalten", "10"}, {"Tipps", "4_9_17_26_33_48_2_11_19_30_41_45_"}};

constexpr char kShop[] = "https://shop.lotto.test";

// On a server with a shop.
PageFixture StartedPage(std::map<std::string, std::string, std::less<>> cookies = {}) {
  // WithShop gives the page a shop address; the fixture in the no-shop test is built without one.
  PageFixture fixture =
      PageFixture::WithShop({Draw("23.09.2017", {5, 12, 20, 31, 40, 47}, 0, 3)}, kShop);
  // Cookies go to Start, so the tips they hold are restored while the page starts, before any test
  // line runs.
  fixture.Start(std::move(cookies));
  return fixture;
}

// Rows as the check leaves them: the numbers, with the label and the edit icon clickable.
void PutTips(PageFixture& fixture, const std::vector<TipTexts>& tips) {
  // Rows as the check leaves them: only column 0 (label) and column 7 (edit icon) are clickable.
  // The render at the end leaves the grid freshly drawn, so the later changed() check reflects
  // only the click.
  web::Grid& grid = *fixture->IWGrid1;
  ReplaceTipsInGrid(grid, tips);
  for (int row = 0; row < grid.RowCount(); ++row) {
    grid.MutableCell(row, 0).clickable = true;
    grid.MutableCell(row, 7).clickable = true;
  }
  fixture->RenderWhole();
}

void ClickCell(PageFixture& fixture, int row, int col) {
  // Row and column are posted as strings, the way the browser's cellclick arrives.
  fixture.Event("IWGrid1", "cellclick",
                {{"row", std::to_string(row)}, {"col", std::to_string(col)}});
}

// Scans boxes 1 to 49, so the result is ascending and box 0 is never read.
std::vector<int> Ticked(PageFixture& fixture) {
  std::vector<int> numbers;
  for (int n = 1; n <= 49; ++n) {
    if (fixture->IWCheckBox[n]->checked()) numbers.push_back(n);
  }
  return numbers;
}

void Tick(PageFixture& fixture, std::vector<int> numbers, bool ticked) {
  // Sets the boxes directly, with no event, the way a browser leaves them for the next OK or
  // Abbruch post.
  for (int n : numbers) fixture->IWCheckBox[n]->SetChecked(ticked);
}

bool PickerOpen(PageFixture& fixture) {
  // Open means both frames are visible; either one alone does not count.
  return fixture->IWFrame31->visible() && fixture->IWFrameRegion->visible();
}

std::string Rendered(const web::Control& control) {
  std::string out;
  control.Render(out);
  return out;
}

TEST(TipGrid, LabelClicksToggleTheKeepMarkStartingWithRed) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, kTwoTips);
  std::vector<int> marks;
  for (int click = 0; click < 3; ++click) {
    ClickCell(fixture, 1, 0);
    marks.push_back(fixture->IWGrid1->Cell(1, 0).background);
  }
  // Three clicks on row 1 alternate red, lavender, red; row 0 keeps -1, and the label never opens
  // the picker.
  EXPECT_EQ(marks, (std::vector<int>{kRed, kLavender, kRed}));
  EXPECT_EQ(fixture->IWGrid1->Cell(0, 0).background, -1);
  EXPECT_FALSE(PickerOpen(fixture));
}

TEST(TipGrid, ClicksOutsideLabelAndEditIconChangeNothing) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, kTwoTips);
  // Every column except the label (0) and the edit icon (7).
  for (int col : {1, 2, 3, 4, 5, 6, 8, 9}) {
    // Calls the handler directly, bypassing event dispatch, so the handler itself must ignore
    // these columns.
    fixture->IWGrid1CellClick(fixture->IWGrid1, 0, col);
    EXPECT_FALSE(fixture->IWGrid1->changed()) << "column " << col;
    EXPECT_FALSE(PickerOpen(fixture)) << "column " << col;
  }
}

TEST(NumberPicker, OpensWithTheRowsNumbersTickedInGreenAndTheOthersBlack) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, {{"1", "2", "4", "5", "6", "7"}, {"3", "11", "17", "25", "38", "44"}});
  ClickCell(fixture, 0, 7);  // opening it again for another row prepares it anew
  ClickCell(fixture, 1, 7);
  EXPECT_TRUE(PickerOpen(fixture));
  EXPECT_EQ(fixture->Zeile, 1);
  // Max and min are both 6, so OK accepts exactly six ticks.
  EXPECT_EQ(fixture->MaxTipp, 6);
  EXPECT_EQ(fixture->Mintipp, 6);
  EXPECT_EQ(Ticked(fixture), (std::vector<int>{3, 11, 17, 25, 38, 44}));
  // Numbers of the row are drawn dark green (#006400), all others black.
  EXPECT_NE(Rendered(*fixture->IWCheckBox[17]).find("color:#006400"), std::string::npos);
  EXPECT_NE(Rendered(*fixture->IWCheckBox[2]).find("color:#000000"), std::string::npos);
}

TEST(NumberPicker, OkWithOneTooManyAlertsThenWritesTheTicksAscending) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, {{"3", "11", "17", "25", "38", "44"}, {"1", "2", "4", "5", "6", "7"}});
  // Row 0 is 3 11 17 25 38 44; unticking 44 and ticking 2 and 49 leaves seven ticks, one too many.
  // OK then alerts, stays open and leaves the row as it was.
  ClickCell(fixture, 0, 7);
  Tick(fixture, {44}, false);
  Tick(fixture, {2, 49}, true);
  fixture.Event("OK", "click");
  EXPECT_EQ(fixture->TakeAlerts(), std::vector<std::string>{"Es sind 1 Zahlen zu viel markiert"});
  EXPECT_TRUE(PickerOpen(fixture));
  EXPECT_EQ(TipsInGrid(*fixture->IWGrid1)[0], (TipTexts{"3", "11", "17", "25", "38", "44"}));

  // With 49 unticked, six remain, and they are written in ascending order as 2 3 11 17 25 38; row
  // 1 is untouched.
  Tick(fixture, {49}, false);
  fixture.Event("OK", "click");
  EXPECT_TRUE(fixture->TakeAlerts().empty());
  EXPECT_FALSE(PickerOpen(fixture));
  EXPECT_EQ(
      TipsInGrid(*fixture->IWGrid1),
      (std::vector<TipTexts>{{"2", "3", "11", "17", "25", "38"}, {"1", "2", "4", "5", "6", "7"}}));
}

TEST(NumberPicker, OkWithTooFewTicksNamesTheMissingCount) {
  // The missing count is six minus the ticks left: unticking one, two or all six gives 1, 2 and 6.
  for (const auto& [unticked, alert] : std::vector<std::pair<std::vector<int>, std::string>>{
           {{44}, "Es müssen noch 1 Zahlen markiert werden"},
           {{3, 44}, "Es müssen noch 2 Zahlen markiert werden"},
           {{3, 11, 17, 25, 38, 44}, "Es müssen noch 6 Zahlen markiert werden"}}) {
    PageFixture fixture = StartedPage();
    PutTips(fixture, {{"3", "11", "17", "25", "38", "44"}});
    ClickCell(fixture, 0, 7);
    Tick(fixture, unticked, false);
    fixture.Event("OK", "click");
    EXPECT_EQ(fixture->TakeAlerts(), std::vector<std::string>{alert});
    EXPECT_TRUE(PickerOpen(fixture));
    EXPECT_EQ(TipsInGrid(*fixture->IWGrid1)[0], (TipTexts{"3", "11", "17", "25", "38", "44"}));
  }
}

TEST(NumberPicker, AbbruchLeavesTheRowAndReopeningShowsItAgain) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, {{"3", "11", "17", "25", "38", "44"}});
  ClickCell(fixture, 0, 7);
  Tick(fixture, {3, 11}, false);
  Tick(fixture, {1, 2}, true);
  // Abbruch closes without writing. Reopening ticks the row's numbers again, not the ticks that
  // were cancelled.
  fixture.Event("Abbruch", "click");
  EXPECT_FALSE(PickerOpen(fixture));
  EXPECT_EQ(TipsInGrid(*fixture->IWGrid1)[0], (TipTexts{"3", "11", "17", "25", "38", "44"}));

  ClickCell(fixture, 0, 7);
  EXPECT_EQ(Ticked(fixture), (std::vector<int>{3, 11, 17, 25, 38, 44}));
}

TEST(NumberPicker, CellTextsThatNameNoBoxAreSkipped) {
  PageFixture fixture = StartedPage();
  // "0", "50" and "-1" name no box in 1 to 49, so only 3, 7 and 9 get ticked.
  PutTips(fixture, {{"0", "3", "50", "7", "-1", "9"}});
  ClickCell(fixture, 0, 7);
  EXPECT_TRUE(PickerOpen(fixture));
  EXPECT_EQ(Ticked(fixture), (std::vector<int>{3, 7, 9}));
}

// A generation run while the picker was open (the fault this guards against) may rebuild
// the grid: the picked numbers belong to the tip the picker showed and overwrite nothing else.
TEST(NumberPicker, OkWritesNothingOnceItsRowNoLongerHoldsTheTipItOpenedWith) {
  const std::string alert =
      "Der Tipp wurde geändert, während die Zahlenauswahl offen war. Die Auswahl wurde nicht "
      "übernommen.";
  const TipTexts fresh = {"1", "8", "15", "22", "29", "36"};
  // Two rebuilds: row 1 removed, or row 1 replaced by `fresh`. Either way the grid after OK equals
  // the rebuilt grid.
  for (const auto& [rebuilt, grid_after] :
       std::vector<std::pair<std::vector<TipTexts>, std::vector<TipTexts>>>{
           {{kTwoTips[0]}, {kTwoTips[0]}},                // the row is gone
           {{kTwoTips[0], fresh}, {kTwoTips[0], fresh}},  // a new tip stands in it
       }) {
    PageFixture fixture = StartedPage();
    PutTips(fixture, kTwoTips);
    ClickCell(fixture, 1, 7);
    Tick(fixture, {2}, false);
    Tick(fixture, {3}, true);
    // Stands in for a generation that rebuilds the grid while the picker is open on row 1.
    ReplaceTipsInGrid(*fixture->IWGrid1, rebuilt);
    fixture.Event("OK", "click");
    EXPECT_EQ(fixture->TakeAlerts(), std::vector<std::string>{alert});
    EXPECT_FALSE(PickerOpen(fixture));
    EXPECT_EQ(TipsInGrid(*fixture->IWGrid1), grid_after);
  }
}

TEST(NumberPicker, OkStillWritesItsRowWhenOnlyOtherRowsChanged) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, kTwoTips);
  ClickCell(fixture, 1, 7);
  Tick(fixture, {2}, false);
  Tick(fixture, {3}, true);
  // Only row 0 changes. Row 1 still holds the tip the picker opened with, so OK writes it: 2
  // becomes 3, giving 3 11 19 30 41 45.
  fixture->IWGrid1->MutableCell(0, 1).text = "5";
  fixture.Event("OK", "click");
  EXPECT_TRUE(fixture->TakeAlerts().empty());
  EXPECT_EQ(TipsInGrid(*fixture->IWGrid1)[1], (TipTexts{"3", "11", "19", "30", "41", "45"}));
}

TEST(NumberPicker, OkChecksTheRowsAgainstTheShownDraw) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, {{"3", "11", "17", "25", "38", "44"}});
  const int draw[] = {2, 3, 11, 40, 41, 42};
  // Zahl[1..6] is set directly to a draw of 2 3 11 40 41 42.
  for (int i = 1; i <= 6; ++i) fixture->Zahl[i] = draw[i - 1];
  ClickCell(fixture, 0, 7);
  Tick(fixture, {44}, false);
  Tick(fixture, {2}, true);
  fixture.Event("OK", "click");
  // The written row 2 3 11 17 25 38 matches 2, 3 and 11, so column 8 shows 3.
  EXPECT_EQ(fixture->IWGrid1->Cell(0, 8).text, "3");
}

TEST(TipHandover, StoresTheTipsAndLeavesForTheShop) {
  PageFixture fixture = StartedPage();
  PutTips(fixture, kTwoTips);
  ClickCell(fixture, 0, 0);  // keep marks play no part
  fixture.Event("IWGradButton1", "click");

  const std::vector<web::Cookie> cookies = fixture->TakeCookies();
  // Expects exactly three cookies, in the order count, columns, numbers, each with path "/" and a
  // one-year lifetime.
  ASSERT_EQ(cookies.size(), 3u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Tippanzahl", "2"}, {"Spalten", "10"}, {"Tipps", "4_9_17_26_33_48_2_11_19_30_41_45_"}};
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    EXPECT_EQ(cookies[i].name, expected[i].first);
    EXPECT_EQ(cookies[i].value, expected[i].second);
    EXPECT_EQ(cookies[i].path, "/");
    EXPECT_EQ(cookies[i].max_age_seconds, kOneYear);
  }
  // The redirect lists each tip as a kasten parameter numbered from 1, with the numbers separated
  // by commas.
  EXPECT_EQ(fixture->TakeRedirect(),
            std::string(kShop) +
                "/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=2&kasten1=4,9,17,26,33,48&kasten2=2,11,"
                "19,30,41,45");
  EXPECT_TRUE(fixture->TakeAlerts().empty());
}

TEST(TipHandover, WithoutAShopTheTipsAreStoredAndThePageSaysSo) {
  // No WithShop here: cookies are still written, but there is no redirect and the status explains
  // why.
  PageFixture fixture({Draw("23.09.2017", {5, 12, 20, 31, 40, 47}, 0, 3)});
  fixture.Start();
  PutTips(fixture, kTwoTips);
  fixture.Event("IWGradButton1", "click");
  const std::vector<web::Cookie> cookies = fixture->TakeCookies();
  ASSERT_EQ(cookies.size(), 3u);
  EXPECT_EQ(cookies[2].value, "4_9_17_26_33_48_2_11_19_30_41_45_");
  EXPECT_EQ(fixture->TakeRedirect(), std::nullopt);
  EXPECT_EQ(fixture->Status->text(),
            "Auf diesem Server ist kein Online-Shop eingerichtet. Die Tipps wurden in diesem "
            "Browser gespeichert und stehen beim nächsten Besuch wieder bereit.");
  EXPECT_TRUE(fixture->TakeAlerts().empty());
}

TEST(TipHandover, AnEmptyGridHandsOverNoTips) {
  PageFixture fixture = StartedPage();
  fixture.Event("IWGradButton1", "click");
  const std::vector<web::Cookie> cookies = fixture->TakeCookies();
  ASSERT_EQ(cookies.size(), 3u);
  // An empty grid still writes all three cookies, with count "0" and an empty number list; the
  // address carries Tipps=0 and no kasten parameter.
  EXPECT_EQ(cookies[0].value, "0");
  EXPECT_EQ(cookies[2].value, "");
  EXPECT_EQ(fixture->TakeRedirect(),
            std::string(kShop) + "/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=0");
}

TEST(TipCookies, HandedOverTipsComeBackInANewSession) {
  PageFixture fixture = StartedPage(kTwoTipCookies);
  EXPECT_TRUE(fixture->TakeAlerts().empty());
  EXPECT_EQ(TipsInGrid(*fixture->IWGrid1), kTwoTips);
  EXPECT_FALSE(PickerOpen(fixture));
}

TEST(TipCookies, RestoredTipsAreChecked) {
  PageFixture fixture = StartedPage(kTwoTipCookies);
  // Labels "1." and "2." show the restored rows went through the check.
  EXPECT_EQ(fixture->IWGrid1->Cell(0, 0).text, "1.");
  EXPECT_EQ(fixture->IWGrid1->Cell(1, 0).text, "2.");
}

// `alert` says whether the cookie-read alert is expected; `rows` is the row count the grid must
// end with.
struct RestoreCase {
  const char* what;
  std::map<std::string, std::string, std::less<>> cookies;
  bool alert;
  int rows;
};

TEST(TipCookies, ReadingFailuresAlertAndLeaveNoBrokenGrid) {
  // A count of 2 with only one tip's numbers still yields two rows and no alert. A bad, huge or
  // negative count, or 8 columns instead of 10, alerts and leaves no rows. Missing cookies or a
  // zero count give no alert and no rows.
  const RestoreCase cases[] = {
      {"no cookies", {}, false, 0},
      {"zero tips", {{"Tippanzahl", "0"}, {"Spalten", "10"}, {"Tipps", ""}}, false, 0},
      {"short Tipps",
       {{"Tippanzahl", "2"}, {"Spalten", "10"}, {"Tipps", "4_9_17_26_33_48_"}},
       false,
       2},
      {"count not a number", {{"Tippanzahl", "abc"}, {"Spalten", "10"}}, true, 0},
      {"huge count", {{"Tippanzahl", "100000000"}, {"Spalten", "10"}}, true, 0},
      {"negative count", {{"Tippanzahl", "-2"}, {"Spalten", "10"}}, true, 0},
      {"too few columns",
       {{"Tippanzahl", "2"}, {"Spalten", "8"}, {"Tipps", "1_2_3_4_5_6_"}},
       true,
       0},
  };
  for (const RestoreCase& c : cases) {
    PageFixture fixture = StartedPage(c.cookies);
    EXPECT_EQ(fixture->TakeAlerts(),
              c.alert ? std::vector<std::string>{kReadAlert} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(fixture->IWGrid1->RowCount(), c.rows) << c.what;
  }
}

TEST(TipCookies, TamperedTextsStayInertOnThePageAndInTheShopAddress) {
  // The cookie's fields carry markup, a quote, an ampersand and a closing tag; the page must show
  // them as text.
  PageFixture fixture = StartedPage(
      {{"Tippanzahl", "1"},
       {"Spalten", "10"},
       {"Tipps", "<script>alert(1)</script>_\"><img src=x onerror=alert(2)>_'_&x=1_</td>_7_"}});
  const std::string page = fixture->RenderWhole();
  EXPECT_EQ(page.find("<script>alert(1)"), std::string::npos);
  EXPECT_EQ(page.find("<img src=x"), std::string::npos);
  // The script tag has to appear entity-escaped, which proves the text was shown rather than
  // dropped.
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);

  fixture.Event("IWGradButton1", "click");
  const std::string address = fixture->TakeRedirect().value_or("");
  // The query is everything after the shop base. It may contain only letters, digits and the
  // listed punctuation, so anything else must arrive percent-encoded.
  const std::string query = address.substr(std::string_view(kShop).size());
  EXPECT_EQ(query.find_first_not_of(
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.?&=,%_-"),
            std::string::npos)
      << query;
  // The first field percent-encoded, followed by the comma that separates numbers; the cookie's
  // "&x=1" never becomes a parameter of its own.
  EXPECT_NE(query.find("&kasten1=%3Cscript%3Ealert%281%29%3C%2Fscript%3E,"), std::string::npos);
  EXPECT_EQ(query.find("&x=1"), std::string::npos);
}

}  // namespace
