// The chart tab: each chart button builds its statistic on a fresh chart form and shows it as
// the picture of IWImage1; "Tipp-Verteilung" charts the numbers of the tips instead.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/chart_scale.h"
#include "charts/chart_form.h"
#include "charts/statistics.h"
#include "page/form2.h"
#include "page/tip_grid.h"

namespace {

constexpr int kChartTab = 2;

// A chart form serves one picture and is released right after it, so a session that looks
// at many charts does not collect forms. The image control always renders the picture at its
// own size, so no chart has to switch that on.
void ShowChart(TIWForm2& page, void (TForm1::*builder)(web::Control*), web::Control* sender) {
  const std::unique_ptr<TForm1> form = page.NewChartForm();
  ((*form).*builder)(sender);
  page.DiagrammZuBild(form->Chart1, page.IWImage1);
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

void TIWForm2::DiagrammZuBild(const chartkit::BarChart& chart, web::Image* image) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& series : chart.series()) {
    if (!series->active()) continue;
    for (const chartkit::BarPoint& point : series->points()) {
      rows.emplace_back(chartkit::FormatShortest(point.x), chartkit::FormatShortest(point.y));
    }
  }
  // Rendered before the image is touched, so a failed drawing leaves the old picture.
  std::string png = chart.RenderPng();
  image->SetPng(std::move(png), chart.width(), chart.height(), chart.bottom_title(),
                std::move(rows));
  ShowBarLegend(chart);
}

void TIWForm2::IWGradButton3AsyncClick(web::Control* sender) {
  ShowChart(*this, &TForm1::SpeedButton2Click, sender);
}

void TIWForm2::IWGradButton4AsyncClick(web::Control* sender) {
  ShowChart(*this, &TForm1::SpeedButton9Click, sender);
}

void TIWForm2::IWGradButton2AsyncClick(web::Control* sender) {
  ShowChart(*this, &TForm1::Button5Click, sender);
}

void TIWForm2::IWGradButton5AsyncClick(web::Control* sender) {
  ShowChart(*this, &TForm1::Button2Click, sender);
}

void TIWForm2::DreierAsyncClick(web::Control* sender) {
  ShowChart(*this, &TForm1::Button3Click, sender);
}

void TIWForm2::TippverteilungAsyncClick(web::Control*) {
  const std::unique_ptr<TForm1> form = NewChartForm();
  IWTabControl1->SetActive(kChartTab);
  // A cell that is no number ends the click here: the tab has switched, the picture stays.
  form->ShowStatistic(TipDistribution(TipNumberTexts(*IWGrid1)));
  DiagrammZuBild(form->Chart1, IWImage1);
}
