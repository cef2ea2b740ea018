// The chart tab as a browser drives it: the chart buttons, "Tipp-Verteilung" and the chart
// the page shows first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_cache.h"
#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::Optional;

struct ChartPicture {
  std::string alt;
  std::vector<std::pair<std::string, std::string>> rows;
};

std::string Unescape(std::string text) {
  const std::vector<std::pair<std::string, std::string>> entities = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size())) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

// Text between `open` and `close`, searched from `from`; moves `from` past it.
std::optional<std::string> Between(const std::string& html, const std::string& open,
                                   const std::string& close, size_t& from) {
  const size_t start = html.find(open, from);
  if (start == std::string::npos) return std::nullopt;
  const size_t end = html.find(close, start + open.size());
  if (end == std::string::npos) return std::nullopt;
  from = end + close.size();
  return Unescape(html.substr(start + open.size(), end - start - open.size()));
}

// The chart picture as the page's HTML shows it; none when IWImage1 is not in `html`.
std::optional<ChartPicture> PictureIn(const std::string& html) {
  size_t at = html.find("id=\"IWImage1\"");
  if (at == std::string::npos) return std::nullopt;
  ChartPicture picture;
  picture.alt = Between(html, "alt=\"", "\"", at).value_or("(no picture)");
  const size_t table_end = html.find("</table>", at);
  while (true) {
    size_t next = at;
    auto x = Between(html, "<tr><td>", "</td>", next);
    if (!x || next > table_end) break;
    auto y = Between(html, "<td>", "</td></tr>", next);
    picture.rows.emplace_back(*x, y.value_or(""));
    at = next;
  }
  return picture;
}

std::vector<std::pair<std::string, std::string>> Rows(int count, std::vector<int> ys) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int x = 1; x <= count; ++x) rows.emplace_back(std::to_string(x), std::to_string(ys[x - 1]));
  return rows;
}

// The width and height a PNG file declares in its header.
std::pair<int, int> PngSize(const std::string& png) {
  auto big_endian = [&](size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(png[i]);
    return value;
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {big_endian(16), big_endian(20)};
}

// The start date of the statistics is 01.01.2000, today a draw day, so the evaluation date
// stays today whichever draw the page shows.
std::vector<DrawRecord> History() {
  return {Draw("25.12.1999", {1, 2, 3, 4, 5, 6}, 7),
          Draw("01.01.2000", {11, 12, 13, 14, 15, 16}, 17),
          Draw("08.01.2000", {3, 4, 5, 10, 20, 30}, 7),
          Draw("15.01.2000", {40, 41, 42, 43, 44, 45}, 46)};
}
constexpr char kToday[] = "08.01.2000";

TEST(ChartPage, ShownPageHoldsTheNumberDistributionFromTheStartDayOn) {
  PageFixture fixture(History(), kToday);
  fixture.Start();
  const std::optional<ChartPicture> picture = PictureIn(fixture->RenderWhole());
  ASSERT_TRUE(picture);
  // 11 + ... + 16 = 81 and 72: 76.5 rounds to 76.
  EXPECT_EQ(picture->alt, "Ziehungsverteilung     Ziehungen: 2    Quersumme: 76");
  std::vector<int> ys(49, 0);
  for (int n : {11, 12, 13, 14, 15, 16, 17, 3, 4, 5, 10, 20, 30, 7}) ys[n - 1] = 1;
  EXPECT_THAT(picture->rows, ElementsAreArray(Rows(49, ys)));
  EXPECT_EQ(PngSize(fixture->IWImage1->png()), std::pair(956, 546));
  EXPECT_EQ(fixture->IWImage1->size().width, 956);
  EXPECT_EQ(fixture->IWImage1->size().height, 546);
}

// Each screen gets the chart drawn for it: the designed chart on wide screens, the narrow
// one on phones, each at the screen's pixel ratio.
TEST(ChartPage, EveryFormAndRatioOfTheChartIsDrawnAtItsOwnSize) {
  ChartCache charts(1 << 20);
  PageFixture fixture(History(), kToday, &charts);
  fixture.Start();
  const struct {
    web::PictureVariant variant;
    std::pair<int, int> size;
  } cases[] = {{{false, 1}, {956, 546}},
               {{false, 2}, {1912, 1092}},
               {{true, 1}, {360, 420}},
               {{true, 3}, {1080, 1260}}};
  for (const auto& c : cases) {
    EXPECT_EQ(PngSize(fixture->IWImage1->png(c.variant)), c.size);
  }
  EXPECT_EQ(charts.size(), 1u + std::size(cases));
}

// A chart's address names what it shows: the same chart has the same address in every
// session, and a chart of another draw file another address, however the server started.
TEST(ChartPage, AddressOfAChartNamesWhatItShows) {
  std::vector<DrawRecord> changed = History();
  changed[2].Zahlen[0] = 39;  // the draw of today, which the first chart counts
  std::vector<std::string> addresses;
  for (const std::vector<DrawRecord>& history : {History(), History(), changed}) {
    ChartCache charts(1 << 20);  // a new server each time
    PageFixture fixture(history, kToday, &charts);
    fixture.Start();
    addresses.push_back(fixture->IWImage1->Address());
  }
  EXPECT_EQ(addresses[0], addresses[1]);
  EXPECT_NE(addresses[0], addresses[2]);
  EXPECT_THAT(addresses[0],
              ::testing::MatchesRegex("/Kugelwerk/image/IWImage1/[0-9a-f]+/w1\\.png"));
}

// A chart made for another window is made anew when the tab is shown; an unchanged window
// and the tips' own chart are left as they are.
TEST(ChartPage, TheTabShowsTheChartOfTheCurrentWindowOfTheLastChosenKind) {
  PageFixture fixture(History(), kToday);
  fixture.Start();
  fixture.Event("IWGradButton4", "click");
  EXPECT_FALSE(PictureIn(fixture.Event("IWTabControl1Page2", "click")));
  fixture.Event("IWCalendar2", "datechange", {{"date", "1999-12-01"}});
  const std::optional<ChartPicture> picture =
      PictureIn(fixture.Event("IWTabControl1Page2", "click"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->alt, "Quersummenverteilung      Ziehungen: 3    Quersumme: 58");

  fixture.Event("Tippverteilung", "click");
  fixture.Event("IWCalendar2", "datechange", {{"date", "2000-01-01"}});
  EXPECT_FALSE(PictureIn(fixture.Event("IWTabControl1Page2", "click")));
}

struct ButtonCase {
  const char* button;
  const char* caption;
  size_t bars;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.button; }

class ChartButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ChartButton, AnswersTheClickWithANewPictureOfItsStatistic) {
  const ButtonCase& c = GetParam();
  PageFixture fixture(History(), kToday);
  fixture.Start();
  const std::optional<ChartPicture> picture = PictureIn(fixture.Event(c.button, "click"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->alt, c.caption);
  EXPECT_EQ(picture->rows.size(), c.bars);
  EXPECT_EQ(PngSize(fixture->IWImage1->png()), std::pair(956, 546));
  EXPECT_TRUE(fixture->TakeAlerts().empty());
}

// Without the start day, the window holds the draw of 08.01.2000 alone.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ChartButton,
    ::testing::Values(
        ButtonCase{"IWGradButton3", "Ziehungsverteilung     Ziehungen: 2    Quersumme: 76", 49},
        ButtonCase{"IWGradButton4", "Quersummenverteilung      Ziehungen: 1    Quersumme: 72", 1},
        ButtonCase{"IWGradButton2", "Ausstehende Zahlen", 49},
        ButtonCase{"IWGradButton5", "Ziehungen: 1     Anzahl der Paare: 2", 48},
        ButtonCase{"Dreier",
                   "Bei 1 Ziehungen wurden 1 Dreier gefunden! Häufigkeit = 1.Zahl des Dreiers (0 "
                   "x 5 => 0 x 5-6-7)",
                   47}),
    [](const auto& info) { return std::string(info.param.button); });

TEST(ChartPage, ChartOfTheDrawsIsSharedWithTheNextSessionOnTheSameDrawFileOnly) {
  ChartCache charts(1 << 20);
  PageFixture first(History(), kToday, &charts);
  first.Start();
  ASSERT_EQ(charts.size(), 1u);  // the number distribution the page shows first
  PageFixture second(History(), kToday, &charts);
  second.Start();
  EXPECT_EQ(second->IWImage1->png(), first->IWImage1->png());
  EXPECT_EQ(charts.size(), 2u);  // the chart and its one picture asked for

  // A picture kept for the pairs of this window is what the next click shows, undrawn.
  const uint64_t version = MemoryDrawSource(EncodeDrawFile(History())).Snapshot()->version;
  const ChartKey pairs{ChartKind::kPairs, *rtl::ParseDate("01.01.2000"), *rtl::ParseDate(kToday),
                       version};
  charts.Insert(pairs, std::make_shared<const ::ChartPicture>(
                           ::ChartPicture{nullptr, "gemerkt", "gemerkt", {{"1", "2"}}}));
  charts.InsertPng(pairs, {}, std::make_shared<const std::string>("PNG"));
  const std::optional<ChartPicture> kept = PictureIn(second.Event("IWGradButton5", "click"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->alt, "gemerkt");
  EXPECT_EQ(second->IWImage1->png(), "PNG");

  // Another draw file is another version: its charts are drawn, the old ones dropped.
  std::vector<DrawRecord> changed = History();
  changed.back().Zahlen[0] = 39;
  PageFixture third(changed, kToday, &charts);
  third.Start();
  const std::optional<ChartPicture> drawn = PictureIn(third.Event("IWGradButton5", "click"));
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->alt, "Ziehungen: 1     Anzahl der Paare: 2");
  EXPECT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts.Find(pairs), nullptr);
}

TEST(ChartPage, NewStartDateShowsInTheChartOnlyAtTheNextClick) {
  PageFixture fixture(History(), kToday);
  fixture.Start();
  const std::string answer = fixture.Event("IWCalendar2", "datechange", {{"date", "2000-01-08"}});
  EXPECT_FALSE(PictureIn(answer));
  EXPECT_THAT(PictureIn(fixture.Event("IWGradButton3", "click")),
              Optional(::testing::Field(&ChartPicture::alt,
                                        "Ziehungsverteilung     Ziehungen: 1    Quersumme: 72")));
}

TEST(ChartPage, CrossSumsAfterAStartDatePastTheEvaluationDateShowAnEmptyChart) {
  PageFixture fixture(History(), kToday);
  fixture.Start();
  fixture.Event("IWCalendar2", "datechange", {{"date", "2000-01-22"}});
  const std::optional<ChartPicture> picture = PictureIn(fixture.Event("IWGradButton4", "click"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->alt, "");
  EXPECT_TRUE(picture->rows.empty());
  EXPECT_EQ(PngSize(fixture->IWImage1->png()), std::pair(956, 546));
}

void SetTips(TIWForm2& page, const std::vector<std::vector<std::string>>& tips) {
  page.IWGrid1->SetRowCount(static_cast<int>(tips.size()));
  for (size_t row = 0; row < tips.size(); ++row) {
    for (int col = 1; col <= 6; ++col) {
      page.IWGrid1->MutableCell(static_cast<int>(row), col).text = tips[row][col - 1];
    }
  }
}

TEST(ChartPage, TipDistributionChartsTheTipsOnTheChartTab) {
  PageFixture fixture(History(), kToday);
  fixture.Start();
  SetTips(fixture.page(), {{"1", "2", "3", "4", "5", "6"}, {"1", "7", "8", "9", "10", "11"}});
  const std::optional<ChartPicture> picture = PictureIn(fixture.Event("Tippverteilung", "click"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->alt, "Zahlenverteilung der Tippes");
  std::vector<int> ys(49, 0);
  for (int n = 2; n <= 11; ++n) ys[n - 1] = 1;
  ys[0] = 2;
  EXPECT_THAT(picture->rows, ElementsAreArray(Rows(49, ys)));
  EXPECT_EQ(fixture->IWTabControl1->active(), 2);
}

TEST(ChartPage, TipDistributionOfAnEmptyGridHasNoBarAboveZero) {
  PageFixture fixture(History(), kToday);
  fixture.Start();
  SetTips(fixture.page(), {});
  const std::optional<ChartPicture> picture = PictureIn(fixture.Event("Tippverteilung", "click"));
  ASSERT_TRUE(picture);
  EXPECT_THAT(picture->rows, ElementsAreArray(Rows(49, std::vector<int>(49, 0))));
}

TEST(ChartPage, TipCellThatIsNoNumberEndsTheClickAfterTheTabSwitch) {
  PageFixture fixture(History(), kToday);
  fixture.Start();
  SetTips(fixture.page(), {{"1", "2", "3", "4", "5", "x"}});
  const std::string address = fixture->IWImage1->Address();
  EXPECT_THROW(fixture.Event("Tippverteilung", "click"), std::invalid_argument);
  EXPECT_EQ(fixture->IWTabControl1->active(), 2);
  EXPECT_EQ(fixture->IWImage1->Address(), address);
}

// The show and every chart click end with the builder's error; the picture stays empty.
TEST(ChartPage, MissingDrawFileEndsTheChartWithAnError) {
  PageFixture fixture = PageFixture::WithoutDrawFile(kToday);
  EXPECT_THROW(fixture.Start(), std::runtime_error);
  EXPECT_THROW(fixture.Event("IWGradButton5", "click"), std::runtime_error);
  EXPECT_FALSE(fixture->IWImage1->has_picture());
}

}  // namespace
