// The chart tab's clicks without the web: each chart built on a fresh chart form over the
// demo history (every draw day from 1955 to 2017) and rendered as the page's PNG. Prints the
// median of nine repetitions per chart.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "charts/chart_form.h"
#include "charts/statistics.h"
#include "draws/demo_history.h"
#include "rtl/date_text.h"

namespace {

const DrawSnapshot& DemoSnapshot() {
  static const DrawSnapshot snapshot = [] {
    DrawSnapshot s;
    s.state = DrawFileState::kPresent;
    s.records = MakeDemoHistory(*rtl::ParseDate("28.09.2017"), 1);
    return s;
  }();
  return snapshot;
}

// One click: a fresh form over the window a new session has (the start calendar's first date
// to today), the build and the picture.
void BM_Chart(benchmark::State& state, void (TForm1::*builder)(web::Control*)) {
  state.counters["draws"] = static_cast<double>(DemoSnapshot().records.size());
  for (auto _ : state) {
    TForm1 form([]() -> const DrawSnapshot& { return DemoSnapshot(); });
    form.DatumVon = *rtl::ParseDate("01.01.2000");
    form.DatumBis = *rtl::ParseDate("28.09.2017");
    (form.*builder)(nullptr);
    benchmark::DoNotOptimize(form.Chart1.RenderPng());
  }
}

void BM_TipChart(benchmark::State& state) {
  std::vector<std::string> tips;
  for (int i = 0; i < 12 * 6; ++i) tips.push_back(std::to_string(i % 49 + 1));
  for (auto _ : state) {
    TForm1 form([]() -> const DrawSnapshot& { return DemoSnapshot(); });
    form.ShowStatistic(TipDistribution(tips));
    benchmark::DoNotOptimize(form.Chart1.RenderPng());
  }
}

void MedianOfNine(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();
}

BENCHMARK_CAPTURE(BM_Chart, Zahlenverteilung, &TForm1::SpeedButton2Click)->Apply(MedianOfNine);
BENCHMARK_CAPTURE(BM_Chart, Quersumme, &TForm1::SpeedButton9Click)->Apply(MedianOfNine);
BENCHMARK_CAPTURE(BM_Chart, Ausstehende, &TForm1::Button5Click)->Apply(MedianOfNine);
BENCHMARK_CAPTURE(BM_Chart, Paare, &TForm1::Button2Click)->Apply(MedianOfNine);
BENCHMARK_CAPTURE(BM_Chart, Dreier, &TForm1::Button3Click)->Apply(MedianOfNine);
BENCHMARK(BM_TipChart)->Apply(MedianOfNine);

}  // namespace

BENCHMARK_MAIN();
