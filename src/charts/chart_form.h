// The chart form: a bar chart that is never shown by itself. Each builder reads the draw file
// over the window from DatumVon to DatumBis and leaves one statistic on Series2, with the left
// axis's range and the caption under the bottom axis. The generator reads the statistics off
// the series and the axis; the chart page turns the chart into a picture.
#ifndef KUGELWERK_CHARTS_CHART_FORM_H_
#define KUGELWERK_CHARTS_CHART_FORM_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/bar_series.h"
#include "charts/statistics.h"
#include "draws/draw_file.h"
#include "page/one_based.h"

namespace web {
class Control;
}

class TForm1 {
 public:
  // The draw file as the current request sees it; asked anew by every builder, since a form
  // may outlive the request that made it.
  using DrawsProvider = std::function<const DrawSnapshot&()>;

  explicit TForm1(DrawsProvider draws);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  chartkit::BarChart Chart1;
  // Owned by Chart1. Series2 carries every statistic; Series1 is made inactive by each build.
  chartkit::BarSeries* Series1;
  chartkit::BarSeries* Series2;

  // The draw Zettelcheck compares with: entries 1 to 6 are the winning numbers.
  OneBased<int32_t, 8> Zahl;
  int32_t gewinn = 0;
  // The window, set by the caller before a build.
  double DatumVon = 0;
  double DatumBis = 0;
  // The window of the last build.
  double aktDatum = 0;
  double dfb = 0;

  // The builders. Each reads the whole draw file and throws std::runtime_error when it cannot
  // be read; the sender is not used.
  void Button2Click(web::Control* sender);       // pairs of neighbouring numbers
  void Button3Click(web::Control* sender);       // runs of three neighbouring numbers
  void SpeedButton2Click(web::Control* sender);  // distribution of drawn numbers
  void Button5Click(web::Control* sender);       // outstanding numbers
  void SpeedButton9Click(web::Control* sender);  // distribution of cross sums

  // Sets gewinn to the number of (text, winning number) pairs of equal value, each of the six
  // texts read as a whole number and compared with each of Zahl[1..6]. `row` takes no part.
  // Throws std::invalid_argument for a text that is not a whole number.
  void Zettelcheck(const std::string& Edit1T, const std::string& Edit2T, const std::string& Edit3T,
                   const std::string& Edit4T, const std::string& Edit5T, const std::string& Edit6T,
                   int row);

  // Puts `statistic` on the chart as its only shown series: Series2, in its colours, with the
  // left axis fixed to its range or scaling itself, and its caption (if it has one).
  void ShowStatistic(const Statistic& statistic);

 private:
  using StatisticOfWindow = Statistic (*)(std::span<const DrawRecord>, DateWindow);
  void Build(StatisticOfWindow statistic);
  void HideMarks();
  // Throws std::runtime_error when the draw file is missing or unreadable.
  const std::vector<DrawRecord>& Records() const;

  DrawsProvider draws_;
};

#endif  // KUGELWERK_CHARTS_CHART_FORM_H_
