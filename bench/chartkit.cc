// The chart picture of the page in each of its variants: drawing a 49-bar chart with Cairo,
// writing it as PNG through libpng, and both together, for the designed wide chart and the
// narrow phone chart at pixel ratios 1 to 3. Times are this thread's CPU time, so the
// machine's other work does not count. Printed are the median of a number of rounds (the
// cases take turns in every round, so what noise is left falls on all alike) and its ratio
// to the wide chart at ratio 1, the picture every desktop browser asks for. Fails when
// a picture is not the palette PNG of its variant's size.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/cairo_painter.h"
#include "chartkit/chart_variant.h"

namespace {

using chartkit::BarChart;
using chartkit::ChartShape;
using chartkit::ChartVariant;

constexpr int kRounds = 31;

// A chart like the page's number distribution: 49 counts, primes red, a fixed range.
BarChart DistributionChart() {
  BarChart chart;
  chartkit::BarSeries& series = chart.AddSeries(chartkit::kGreen);
  series.set_marks_visible(false);
  for (int n = 1; n <= 49; ++n) {
    bool prime = n > 1;
    for (int d = 2; d * d <= n; ++d) prime = prime && n % d != 0;
    series.Add(n, 550 + (n * 37) % 130, prime ? chartkit::kRed : chartkit::kGreen);
  }
  chart.left_axis().SetMinimum(0);
  chart.left_axis().SetMaximum(679);
  chart.left_axis().SetMinimum(550);
  chart.left_axis().set_automatic(false);
  chart.set_bottom_title("Ziehungsverteilung     Ziehungen: 5040    Quersumme: 150");
  return chart;
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

struct Case {
  std::string name;
  std::function<void()> run;
  std::vector<double> milliseconds = {};
};

double CpuMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const BarChart chart = DistributionChart();
  const ChartVariant variants[] = {{ChartShape::kWide, 1},   {ChartShape::kWide, 2},
                                   {ChartShape::kWide, 3},   {ChartShape::kNarrow, 1},
                                   {ChartShape::kNarrow, 2}, {ChartShape::kNarrow, 3}};
  bool failed = false;
  std::vector<Case> cases;
  for (const ChartVariant& variant : variants) {
    const chartkit::ChartLayout& layout = chartkit::LayoutOf(variant.shape);
    const std::string name = std::string(variant.shape == ChartShape::kWide ? "wide" : "narrow") +
                             " " + std::to_string(variant.scale) + "x";
    const std::string png = chart.RenderPng(variant);
    const bool right =
        png.size() > 26 && png[25] == 3 &&
        BigEndian32(png, 16) == static_cast<uint32_t>(layout.width * variant.scale) &&
        BigEndian32(png, 20) == static_cast<uint32_t>(layout.height * variant.scale);
    std::printf("%-10s %5d x %-5d %7zu bytes%s\n", name.c_str(), layout.width * variant.scale,
                layout.height * variant.scale, png.size(), right ? "" : "  NOT ITS PALETTE PNG");
    failed = failed || !right;
    cases.push_back({name + " render", [&chart, variant] { chart.RenderPng(variant); }});
    cases.push_back({name + " draw", [&chart, variant, &layout] {
                       chartkit::CairoPainter painter(layout.width, layout.height, variant.scale);
                       chart.Draw(painter, variant.shape);
                     }});
    auto painter =
        std::make_shared<chartkit::CairoPainter>(layout.width, layout.height, variant.scale);
    chart.Draw(*painter, variant.shape);
    cases.push_back({name + " encode", [painter] { painter->EncodePng(); }});
  }
  for (int round = 0; round < kRounds; ++round) {
    for (Case& c : cases) {
      const double start = CpuMilliseconds();
      c.run();
      c.milliseconds.push_back(CpuMilliseconds() - start);
    }
  }
  const double baseline = Median(cases.front().milliseconds);
  std::printf("Median of %d rounds, as a ratio to rendering the wide chart at 1x:\n", kRounds);
  for (const Case& c : cases) {
    const double median = Median(c.milliseconds);
    std::printf("  %-20s %8.3f ms  %6.2f x\n", c.name.c_str(), median, median / baseline);
  }
  return failed ? 1 : 0;
}
