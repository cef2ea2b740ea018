// The chart picture of the page: drawing a 49-bar chart (which keeps it as pieces:
// picture_pieces.h), encoding it as PNG with our encoder (a palette, compressed in the pass
// that builds the rows: indexed_png.h) and, for comparison, with Cairo's own PNG writer from
// the pixels. Run with repetitions so that the median is printed.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "chartkit/bar_chart.h"
#include "chartkit/cairo_png.h"

namespace {

using chartkit::BarChart;
using chartkit::CairoPainter;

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

void BM_DrawChart(benchmark::State& state) {
  const BarChart chart = DistributionChart();
  CairoPainter painter(chart.width(), chart.height());
  for (auto _ : state) chart.Draw(painter);
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_EncodePng(benchmark::State& state) {
  const BarChart chart = DistributionChart();
  CairoPainter painter(chart.width(), chart.height());
  chart.Draw(painter);
  size_t bytes = 0;
  for (auto _ : state) bytes = painter.EncodePng().size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void BM_EncodePngWithCairo(benchmark::State& state) {
  const BarChart chart = DistributionChart();
  CairoPainter painter(chart.width(), chart.height());
  chart.Draw(painter);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string png;
    cairo_surface_write_to_png_stream(painter.surface(), AppendToString, &png);
    bytes = png.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePngWithCairo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_RenderPng(benchmark::State& state) {
  const BarChart chart = DistributionChart();
  for (auto _ : state) benchmark::DoNotOptimize(chart.RenderPng());
}
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
