// The chart tab: each chart button builds its statistic on a fresh chart form and shows it as
// the picture of IWImage1; "Tipp-Verteilung" charts the numbers of the tips instead.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/chart_scale.h"
#include "charts/chart_cache.h"
#include "charts/chart_form.h"
#include "charts/statistics.h"
#include "page/form2.h"
#include "page/tip_grid.h"

namespace {

constexpr int kChartTab = 2;

// What the page tells of a chart besides its picture: size, caption, points, red bars.
ChartPicture PointsOf(const chartkit::BarChart& chart) {
  ChartPicture picture;
  for (const auto& series : chart.series()) {
    if (!series->active()) continue;
    for (const chartkit::BarPoint& point : series->points()) {
      picture.rows.emplace_back(chartkit::FormatShortest(point.x),
                                chartkit::FormatShortest(point.y));
      picture.red_bars = picture.red_bars || point.colour == chartkit::kRed;
    }
  }
  picture.width = chart.width();
  picture.height = chart.height();
  picture.caption = chart.bottom_title();
  return picture;
}

// The image shares the picture's caption and points with every other page that shows it.
void SetPicture(TIWForm2& page, const std::shared_ptr<const ChartPicture>& picture,
                web::Image* image, web::Image::PngSource png) {
  image->SetPicture(std::move(png), picture->width, picture->height,
                    std::shared_ptr<const std::string>(picture, &picture->caption),
                    std::shared_ptr<const web::Image::Rows>(picture, &picture->rows));
  page.ShowBarLegend(picture->red_bars);
}

// A chart form serves one picture and is released right after it, so a session that looks
// at many charts does not collect forms. The image control always renders the picture at its
// own size, so no chart has to switch that on. A chart of the draws is the same for every
// session with the same window and draw file, so it comes from the shared cache when there.
void ShowChart(TIWForm2& page, ChartKind kind, void (TForm1::*builder)(web::Control*),
               web::Control* sender) {
  page.shown_chart = {kind, page.IWCalendar2->date(), page.IWCalendar1->date()};
  ChartCache* cache = page.environment().chart_cache;
  const DrawSnapshot& draws = page.Draws();
  // A missing file is the builder's error to report; such a chart is not kept.
  if (cache == nullptr || draws.state != DrawFileState::kPresent) {
    const std::unique_ptr<TForm1> form = page.NewChartForm();
    ((*form).*builder)(sender);
    page.DiagrammZuBild(std::move(form->Chart1), page.IWImage1);
    return;
  }
  const ChartKey key{kind, page.IWCalendar2->date(), page.IWCalendar1->date(), draws.version};
  std::shared_ptr<const ChartPicture> picture = cache->Find(key);
  if (picture == nullptr) {
    const std::unique_ptr<TForm1> form = page.NewChartForm();
    ((*form).*builder)(sender);
    ChartPicture drawn = PointsOf(form->Chart1);
    drawn.png = form->Chart1.RenderPng();
    picture = std::make_shared<const ChartPicture>(std::move(drawn));
    cache->Insert(key, picture);
  }
  // Every page that shows it holds the same bytes.
  SetPicture(page, picture, page.IWImage1,
             [picture] { return std::shared_ptr<const std::string>(picture, &picture->png); });
}

// The texts of the number cells (columns 1 to 6) of every tip row.
std::vector<std::string> TipNumberTexts(const web::Grid& grid) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int place = 0; place < kTipNumbers; ++place) {
      texts.push_back(grid.Cell(row, kFirstNumberColumn + place).text);
    }
  }
  return texts;
}

}  // namespace

std::unique_ptr<TForm1> TIWForm2::NewChartForm() {
  auto form = std::make_unique<TForm1>([this]() -> const DrawSnapshot& { return Draws(); });
  form->DatumVon = IWCalendar2->date();
  form->DatumBis = IWCalendar1->date();
  return form;
}

void TIWForm2::DiagrammZuBild(chartkit::BarChart chart, web::Image* image) {
  auto picture = std::make_shared<const ChartPicture>(PointsOf(chart));
  // Drawn when the browser asks for the picture; the chart's few points wait till then.
  auto drawing = std::make_shared<const chartkit::BarChart>(std::move(chart));
  SetPicture(*this, picture, image,
             [drawing] { return std::make_shared<const std::string>(drawing->RenderPng()); });
}

void TIWForm2::IWGradButton3AsyncClick(web::Control* sender) {
  ShowChart(*this, ChartKind::kNumberDistribution, &TForm1::SpeedButton2Click, sender);
}

void TIWForm2::IWGradButton4AsyncClick(web::Control* sender) {
  ShowChart(*this, ChartKind::kCrossSums, &TForm1::SpeedButton9Click, sender);
}

void TIWForm2::IWGradButton2AsyncClick(web::Control* sender) {
  ShowChart(*this, ChartKind::kOutstandingNumbers, &TForm1::Button5Click, sender);
}

void TIWForm2::IWGradButton5AsyncClick(web::Control* sender) {
  ShowChart(*this, ChartKind::kPairs, &TForm1::Button2Click, sender);
}

void TIWForm2::DreierAsyncClick(web::Control* sender) {
  ShowChart(*this, ChartKind::kRunsOfThree, &TForm1::Button3Click, sender);
}

void TIWForm2::TippverteilungAsyncClick(web::Control*) {
  const std::unique_ptr<TForm1> form = NewChartForm();
  IWTabControl1->SetActive(kChartTab);
  shown_chart.reset();  // the tips' chart does not follow the dates
  // A cell that is no number ends the click here: the tab has switched, the picture stays.
  form->ShowStatistic(TipDistribution(TipNumberTexts(*IWGrid1)));
  DiagrammZuBild(std::move(form->Chart1), IWImage1);
}
