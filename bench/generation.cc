// The generation run on the demo history (every draw day from 1955 to 2024, about 5,000
// draws), with fixed seeds:
//   (a) our run: the draw file read once, the draw windows answered from masks;
//   (b) the reference: the same run, but every question of a draw-window filter opens the
//       draw file and reads it a record at a time, each record one read of 32 bytes, as a
//       file of records is read, and counts the hits of every record in the window pair by
//       pair.
// Both must give the same tips. Prints the median times and the ratio b/a for 12 tips with
// the page's default options and for 48 tips with every weighting option on, and the median
// of a whole click on "Tipps erzeugen" (12 default tips) on a page.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "draws/demo_history.h"
#include "draws/draw_file.h"
#include "draws/draw_history.h"
#include "evaluation/short_term_window.h"
#include "generator/draw_windows.h"
#include "generator/number_pool.h"
#include "generator/pool_statistics.h"
#include "generator/run_options.h"
#include "generator/tip_filters.h"
#include "generator/tip_search.h"
#include "page/form2.h"
#include "rtl/date_text.h"
#include "rtl/scoped_temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tips = std::vector<SixNumbers>;

constexpr uint32_t kFirstSeed = 20170928;

class FileScanWindows final : public DrawWindows {
 public:
  FileScanWindows(std::filesystem::path file, double evaluation_day)
      : file_(std::move(file)), evaluation_day_(evaluation_day) {}

  bool Reached(const PreparedNumbers& candidate, int32_t hits, int32_t weeks) override {
    ++questions_;
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + file_.string());
    const ShortTermWindow window{evaluation_day_, weeks};
    std::array<std::byte, kDrawRecordSize> bytes;
    bool reached = false;
    while (!reached && ::read(fd, bytes.data(), bytes.size()) == kDrawRecordSize) {
      const DrawRecord record = DecodeDrawRecord(bytes);
      reached = window.Contains(record.Datum) &&
                CountHits(WinningNumbers(record), candidate.numbers()) >= hits;
    }
    ::close(fd);
    return reached;
  }

  int questions() const { return questions_; }

 private:
  std::filesystem::path file_;
  double evaluation_day_;
  int questions_ = 0;
};

class Ignore final : public SearchObserver {
 public:
  void PairRuleDropped() override {}
  void TipFound(int, const SixNumbers&) override {}
};

struct Scenario {
  std::string name;
  PoolOptions pool;
  FilterOptions filters;
  int32_t budget;
  int tips;
};

// The options as a page holds them: its defaults, or with every weighting box ticked.
Scenario ReadScenario(const std::string& name, const DrawSource& source, bool every_weighting,
                      int tips) {
  TIWForm2 page(PageEnvironment{source, "", [] { return 0.0; }});
  if (every_weighting) {
    for (web::CheckBox* box : {page.CheckBox1, page.CheckBox11, page.CheckBox6, page.Checkbox12,
                               page.CheckBox2, page.CheckBox14, page.CheckBox10, page.CheckBox19}) {
      box->SetChecked(true);
    }
  }
  return {name, ReadPoolOptions(page), ReadFilterOptions(page), AttemptsPerTip(page), tips};
}

// The run from the draw file to its tips, as the page runs it for an empty grid, with the
// evaluation date on the last draw and the start date on 01.01.2000.
struct Run {
  Tips tips;
  int window_questions = 0;
};

template <class Windows>
Run Generate(const std::filesystem::path& file, const Scenario& scenario) {
  const DrawSnapshot draws = FileDrawSource(file).Read();
  const std::vector<DrawRecord>& records = draws.records;
  const double end = records.back().Datum;
  RecentDraws recent;
  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    const DrawRecord& record = records[records.size() - 1 - draw];
    std::copy(record.Zahlen.begin(), record.Zahlen.end(), recent.draws[draw].begin());
  }
  PoolStatistics statistics = StatisticsOfDraws(draws, {*rtl::ParseDate("01.01.2000"), end});
  const NumberPool pool = *BuildNumberPool(scenario.pool, statistics, recent);
  Windows windows = [&] {
    if constexpr (std::is_same_v<Windows, SnapshotWindows>) {
      return SnapshotWindows(draws, end);
    } else {
      return FileScanWindows(file, end);
    }
  }();
  TipFilters filters(scenario.filters, recent, windows);
  TipTable table;
  Ignore ignore;
  TipSearch search(pool, scenario.budget, filters, table, ignore);
  uint32_t seed = kFirstSeed;
  search.FindTips(scenario.tips, [&seed](int) { return seed++; });

  Run run;
  for (const PreparedNumbers& tip : table.rows()) run.tips.push_back(tip.numbers());
  if constexpr (std::is_same_v<Windows, FileScanWindows>) {
    run.window_questions = windows.questions();
  }
  return run;
}

double MedianMilliseconds(int repetitions, const std::function<void()>& body) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = Clock::now();
    body();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

bool Compare(const std::filesystem::path& file, const Scenario& scenario) {
  const Run ours = Generate<SnapshotWindows>(file, scenario);
  const Run reference = Generate<FileScanWindows>(file, scenario);
  const bool same = ours.tips == reference.tips;
  const double a = MedianMilliseconds(31, [&] { Generate<SnapshotWindows>(file, scenario); });
  const double b = MedianMilliseconds(5, [&] { Generate<FileScanWindows>(file, scenario); });
  std::printf("%s: %zu tips, %d window questions, same tips: %s\n", scenario.name.c_str(),
              ours.tips.size(), reference.window_questions, same ? "yes" : "NO");
  std::printf("  (a) ours %.3f ms   (b) reference %.1f ms   b/a %.0f\n", a, b, b / a);
  return same;
}

// A whole click on "Tipps erzeugen" on a page whose grid holds 12 tips, none kept. Gives the
// tips the page shows.
Tips Click(const std::filesystem::path& file, double last_day) {
  const DrawHistory source(file);
  TIWForm2 page(PageEnvironment{source, "", [last_day] { return last_day; }});
  page.Create();
  page.Show();
  page.EndRequest();
  auto click = [&page] {
    uint32_t seed = kFirstSeed;
    page.seed_source = [&seed] { return seed++; };
    page.BitBtn4Click(page.BitBtn4);
    page.EndRequest();
  };
  click();
  const double median = MedianMilliseconds(31, click);
  std::printf("page click, 12 default tips: %.3f ms (%s)\n", median, page.Status->text().c_str());
  Tips tips(page.IWGrid1->RowCount());
  for (int row = 0; row < page.IWGrid1->RowCount(); ++row) {
    for (int place = 0; place < 6; ++place) {
      tips[row][place] = std::stoi(page.IWGrid1->Cell(row, place + 1).text);
    }
  }
  return tips;
}

}  // namespace

int main() {
  const double last_day = *rtl::ParseDate("31.12.2024");
  const std::vector<DrawRecord> history = MakeDemoHistory(last_day, 1955);
  const rtl::ScopedTempDir dir;
  const std::filesystem::path file = dir.path() / kDrawFileName;
  std::ofstream(file, std::ios::binary) << EncodeDrawFile(history);
  std::printf("demo history: %zu draws\n", history.size());

  const MemoryDrawSource none = MemoryDrawSource::Missing();
  const Scenario defaults = ReadScenario("12 tips, default options", none, false, 12);
  bool same = Compare(file, defaults);
  same = Compare(file, ReadScenario("48 tips, every weighting option", none, true, 48)) && same;
  const bool page_same =
      Click(file, history.back().Datum) == Generate<SnapshotWindows>(file, defaults).tips;
  std::printf("  the page shows the same tips: %s\n", page_same ? "yes" : "NO");
  return same && page_same ? 0 : 1;
}
