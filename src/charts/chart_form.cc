/*
 * Each builder fetches the draw records from the provider and stores the window in aktDatum and
 * dfb. It then passes the statistic computed over that window to ShowStatistic, which refills
 * Series2 bar by bar, deactivates Series1 and sets the axes and caption. Zettelcheck stands apart
 * and only counts text matches against Zahl[1..6].
 */
#include "charts/chart_form.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "chartkit/colour.h"
#include "rtl/whole_number.h"

namespace {

// Trial division up to the square root: for 49, d runs 2 to 7 and 7 divides it. Anything below 2,
// 0 included, is not prime.
bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

chartkit::Colour BarColour(BarColours colours, int x, chartkit::Colour series_colour) {
  if (colours == BarColours::kSeries) return series_colour;
  // For any setting other than kSeries: x = 7 gives red, x = 8 gives green.
  return IsPrime(x) ? chartkit::kRed : chartkit::kGreen;
}

// The axis refuses a maximum below its minimum, so the minimum goes to 0 first: then any new
// maximum is taken whatever range an earlier build on the same form left, as no count is
// negative.
void FixLeftAxis(chartkit::BarChart& chart, int minimum, int maximum) {
  chart.left_axis().SetMinimum(0);
  chart.left_axis().SetMaximum(maximum);
  chart.left_axis().SetMinimum(minimum);
  chart.left_axis().set_automatic(false);
  chart.bottom_axis().set_automatic(true);
}

}  // namespace

TForm1::TForm1(DrawsProvider draws)
    : Series1(&Chart1.AddSeries()),
      Series2(&Chart1.AddSeries(chartkit::kGreen)),
      draws_(std::move(draws)) {}

void TForm1::Button2Click(web::Control*) { Build(NeighbourPairs); }
void TForm1::Button3Click(web::Control*) { Build(RunsOfThree); }
void TForm1::SpeedButton2Click(web::Control*) { Build(NumberDistribution); }
void TForm1::Button5Click(web::Control*) { Build(OutstandingNumbers); }
void TForm1::SpeedButton9Click(web::Control*) { Build(CrossSumDistribution); }

void TForm1::Zettelcheck(const std::string& Edit1T, const std::string& Edit2T,
                         const std::string& Edit3T, const std::string& Edit4T,
                         const std::string& Edit5T, const std::string& Edit6T, int) {
  const std::array<const std::string*, 6> texts = {&Edit1T, &Edit2T, &Edit3T,
                                                   &Edit4T, &Edit5T, &Edit6T};
  // The count starts from zero on each call. A text that throws leaves the partial count reached
  // so far.
  gewinn = 0;
  for (const std::string* text : texts) {
    const int32_t number = rtl::StrToInt(*text);
    for (int i = 1; i <= 6; ++i) {
      // Each text is compared with all six entries, so repeats count each time: "30" twice against
      // one 30 gives 2.
      if (number == Zahl[i]) ++gewinn;
    }
  }
}

void TForm1::ShowStatistic(const Statistic& statistic) {
  // ShowStatistic is also called directly, for the tips, so it hides the marks itself.
  HideMarks();
  Series2->set_active(true);
  Series1->set_active(false);
  // Without clearing, the previous build's bars would stay beside the new ones.
  Series2->Clear();
  for (const StatisticPoint& point : statistic.points) {
    Series2->Add(point.x, point.y, BarColour(statistic.colours, point.x, Series2->colour()));
  }
  if (statistic.fixed_axis) {
    FixLeftAxis(Chart1, statistic.Minimum(), statistic.Maximum());
  } else {
    Chart1.left_axis().set_automatic(true);
    Chart1.bottom_axis().set_automatic(true);
  }
  // A statistic without a caption leaves whatever title the last build set.
  if (statistic.caption) Chart1.set_bottom_title(*statistic.caption);
}

void TForm1::Build(StatisticOfWindow statistic) {
  HideMarks();
  // Records throws before the window fields or the chart are touched, so a failed build keeps the
  // last chart and window.
  const std::vector<DrawRecord>& records = Records();
  aktDatum = DatumVon;
  dfb = DatumBis;
  ShowStatistic(statistic(records, {aktDatum, dfb}));
}

void TForm1::HideMarks() {
  Series1->set_marks_visible(false);
  Series2->set_marks_visible(false);
}

const std::vector<DrawRecord>& TForm1::Records() const { return RecordsOrThrow(draws_()); }
