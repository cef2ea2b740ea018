// The chart tab: each chart button builds its statistic on a fresh chart form and shows it as
// the picture of IWImage1; "Tipp-Verteilung" charts the numbers of the tips instead.
#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/chart_scale.h"
#include "chartkit/chart_variant.h"
#include "charts/chart_cache.h"
#include "charts/chart_form.h"
#include "charts/statistics.h"
#include "page/form2.h"
#include "page/tip_grid.h"

namespace {

constexpr int kChartTab = 2;

// What the page tells of a chart besides its pictures: the key that names what it shows,
// caption, points, red bars; the chart goes with it to draw them.
ChartPicture Describe(chartkit::BarChart chart) {
  ChartPicture picture;
  for (const auto& series : chart.series()) {
    if (!series->active()) continue;
    for (const chartkit::BarPoint& point : series->points()) {
      picture.rows.emplace_back(chartkit::FormatShortest(point.x),
                                chartkit::FormatShortest(point.y));
      picture.red_bars = picture.red_bars || point.colour == chartkit::kRed;
    }
  }
  picture.caption = chart.bottom_title();
  std::array<char, 16> hex;
  const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), chart.Fingerprint(), 16).ptr;
  picture.key.assign(hex.data(), end);
  picture.chart = std::make_shared<const chartkit::BarChart>(std::move(chart));
  return picture;
}

chartkit::ChartVariant ChartVariantOf(web::PictureVariant variant) {
  return {variant.narrow ? chartkit::ChartShape::kNarrow : chartkit::ChartShape::kWide,
          variant.ratio};
}

// The image shares the chart's caption and points with every other page that shows it.
void SetPicture(TIWForm2& page, const std::shared_ptr<const ChartPicture>& picture,
                web::Image* image, web::Image::PngSource png,
                web::Image::PngSource find = nullptr) {
  using chartkit::kNarrowLayout;
  using chartkit::kWideLayout;
  image->SetPicture(std::move(png),
                    {picture->key,
                     {kWideLayout.width, kWideLayout.height},
                     web::PictureSize{kNarrowLayout.width, kNarrowLayout.height},
                     std::shared_ptr<const std::string>(picture, &picture->caption),
                     std::shared_ptr<const web::Image::Rows>(picture, &picture->rows)},
                    std::move(find));
  page.ShowBarLegend(picture->red_bars);
}

// A chart form serves one chart and is released right after it, so a session that looks
// at many charts does not collect forms. The image control always renders the picture at its
// own size, so no chart has to switch that on. A chart of the draws is the same for every
// session with the same window and draw file, so it comes from the shared cache when there,
// and so does each picture drawn of it.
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
    picture = std::make_shared<const ChartPicture>(Describe(std::move(form->Chart1)));
    cache->Insert(key, picture);
  }
  // Every page that shows a variant holds the same bytes. The cache outlives every page.
  SetPicture(
      page, picture, page.IWImage1,
      [cache, key, picture](web::PictureVariant shown) {
        const chartkit::ChartVariant variant = ChartVariantOf(shown);
        std::shared_ptr<const std::string> png = cache->FindPng(key, variant);
        if (png == nullptr) {
          png = std::make_shared<const std::string>(picture->chart->RenderPng(variant));
          cache->InsertPng(key, variant, png);
        }
        return png;
      },
      [cache, key](web::PictureVariant shown) {
        return cache->FindPng(key, ChartVariantOf(shown));
      });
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
  auto picture = std::make_shared<const ChartPicture>(Describe(std::move(chart)));
  // Drawn when the browser asks for a picture; the chart's few points wait till then.
  SetPicture(*this, picture, image, [picture](web::PictureVariant shown) {
    return std::make_shared<const std::string>(picture->chart->RenderPng(ChartVariantOf(shown)));
  });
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
