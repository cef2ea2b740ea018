// The generation run on the demo history (every draw day from 1955 to 2024, about 5,000
// draws), with a fixed start value, each tip from its own seed as the page draws it:
//   (a) our run: the draw file decoded once per version and shared, as the server keeps it;
//       the draw windows answered from its masks and its index of drawn sets;
//   (b) the literal algorithm: the same run, but every question of a draw-window filter opens
//       the draw file and reads it a record at a time, each record one read of 32 bytes, as a
//       file of records is read, and counts the hits of every record in the window pair by
//       pair.
// Both must give the same tips, and a click on "Tipps erzeugen" on a page must show them.
// Prints, each against a baseline measured in the same run:
//   - the 12-tip run with the page's default options against the literal algorithm (goal at
//     least 1,000 times faster);
//   - the tip search of that run against its mask floor: the same number of candidates,
//     drawn ahead, each counted against the tips before it and the three recent draws, and
//     the same questions to the windows of weeks scanned over the window's masks, with
//     nothing else around them (goal at most 3 times);
//   - the 48-tip run with every weighting option against the literal algorithm (goal at least
//     1,000 times faster);
//   - a whole 12-tip click on a page over a history a hundred times as long (the demo history's
//     draws again and again, each copy dated before the one after it, so that the options
//     leave the same tips to find) against the same click over the demo history (goal at most
//     1.5 times), the clicks on the two taking turns; both clicks must show the same tips.
// Times are the processor time of the thread, so that other load on the machine moves them
// little. Exits 1 when the tips differ or a goal is not met. Both files have settled, as the
// server meets them between two draws.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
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
#include "generator/start_value.h"
#include "generator/tip_filters.h"
#include "generator/tip_search.h"
#include "load_harness.h"
#include "page/form2.h"
#include "rtl/bit_count.h"
#include "rtl/date_text.h"
#include "rtl/lcg.h"
#include "rtl/scoped_temp_dir.h"

namespace {

using Tips = std::vector<SixNumbers>;

constexpr uint32_t kClockValue = 20170928;
constexpr int kHistoryCopies = 100;

double ProcessorMilliseconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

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

// The seed of tip `number` as the page gives it for the clock value the bench fixes.
uint32_t Seed(int number) { return TipSeed(StartValueOf(kClockValue), number); }

// The run from the draw file to its tips, as the page runs it for an empty grid, with the
// evaluation date on the last draw and the start date on 01.01.2000.
struct Question {
  uint64_t candidate;
  int32_t hits;
  int32_t weeks;
};

struct Run {
  Tips tips;
  std::vector<int32_t> attempts;  // by tip
  std::array<uint64_t, 3> recent{};
  std::vector<Question> questions;  // to the draw windows, in order
  double search_ms = 0;             // the search alone
  int window_questions = 0;
};

// Passes the questions on and notes them.
class Recording final : public DrawWindows {
 public:
  Recording(DrawWindows& windows, std::vector<Question>& questions)
      : windows_(windows), questions_(questions) {}
  bool Reached(const PreparedNumbers& candidate, int32_t hits, int32_t weeks) override {
    questions_.push_back({candidate.mask(), hits, weeks});
    return windows_.Reached(candidate, hits, weeks);
  }

 private:
  DrawWindows& windows_;
  std::vector<Question>& questions_;
};

template <class Windows>
Run Generate(const std::filesystem::path& file, const DrawSnapshot& draws,
             const Scenario& scenario) {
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
  Run run;
  run.questions.reserve(4096);
  Recording recording(windows, run.questions);
  TipFilters filters(scenario.filters, recent, recording);
  TipTable table;
  Ignore ignore;
  TipSearch search(pool, scenario.budget, filters, table, ignore);

  const double start = ProcessorMilliseconds();
  for (int number = 1; number <= scenario.tips; ++number) {
    rtl::Lcg lcg(Seed(number));
    const TipSearch::Outcome outcome = search.FindTip(lcg);
    run.attempts.push_back(outcome.attempts);
    if (!outcome.tip) break;
    table.Append(*outcome.tip);
  }
  run.search_ms = ProcessorMilliseconds() - start;
  for (const PreparedNumbers& tip : table.rows()) run.tips.push_back(tip.numbers());
  for (int draw = kLastDraw; draw <= kThirdLastDraw; ++draw) {
    const DrawRecord& record = records[records.size() - 1 - draw];
    run.recent[draw] = PreparedNumbers(WinningNumbers(record)).mask();
  }
  if constexpr (std::is_same_v<Windows, FileScanWindows>) {
    run.window_questions = windows.questions();
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Milliseconds(const std::function<void()>& body) {
  const double start = ProcessorMilliseconds();
  body();
  return ProcessorMilliseconds() - start;
}

double MedianMilliseconds(int repetitions, const std::function<void()>& body) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) times.push_back(Milliseconds(body));
  return Median(times);
}

// A window's masks, by its weeks.
using WindowMasks = std::vector<std::pair<int32_t, std::vector<uint64_t>>>;

// The mask tests a search cannot do without, for as many candidates as `run` tried: each
// candidate's mask against the tips found before it and the three recent draws, and each
// question to a window of weeks against its draws up to the first that reaches the hits,
// counted with the processor's instruction where it has one. The candidates are drawn ahead.
// The questions over every draw are left out: the index answers them in a few look-ups,
// which the floor does not grant the search.
KW_TARGET_POPCNT int CountMasks(const std::vector<uint64_t>& candidates, const Run& run,
                                const std::vector<uint64_t>& tips, const WindowMasks& windows) {
  int sink = 0;
  std::size_t next = 0;
  for (std::size_t tip = 0; tip < run.attempts.size(); ++tip) {
    for (int32_t attempt = 0; attempt < run.attempts[tip]; ++attempt) {
      const uint64_t candidate = candidates[next++ % candidates.size()];
      for (std::size_t earlier = 0; earlier < tip && earlier < tips.size(); ++earlier) {
        sink += std::popcount(candidate & tips[earlier]) > 3 ? 1 : 0;
      }
      for (const uint64_t draw : run.recent) sink += std::popcount(candidate & draw) > 2 ? 1 : 0;
    }
  }
  for (const Question& question : run.questions) {
    for (const auto& [weeks, masks] : windows) {
      if (weeks != question.weeks) continue;
      for (const uint64_t draw : masks) {
        if (std::popcount(question.candidate & draw) >= question.hits) {
          ++sink;
          break;
        }
      }
    }
  }
  return sink;
}

double MaskFloorMilliseconds(const Run& run, const DrawSnapshot& draws) {
  WindowMasks windows;
  const double end = draws.records.back().Datum;
  for (const Question& question : run.questions) {
    const bool known = std::any_of(windows.begin(), windows.end(), [&](const auto& window) {
      return window.first == question.weeks;
    });
    if (known || question.weeks == kAllDrawsWeeks) continue;
    std::vector<uint64_t>& masks =
        windows.emplace_back(question.weeks, std::vector<uint64_t>{}).second;
    for (const DrawRecord& record : draws.records) {
      if (ShortTermWindow{end, question.weeks}.Contains(record.Datum)) {
        masks.push_back(PreparedNumbers(WinningNumbers(record)).mask());
      }
    }
  }
  std::vector<uint64_t> candidates;
  rtl::Lcg lcg(kClockValue);
  for (int i = 0; i < 4096; ++i) {
    uint64_t mask = 0;
    while (std::popcount(mask) < 6) mask |= uint64_t{1} << (1 + lcg.Next(49));
    candidates.push_back(mask);
  }
  std::vector<uint64_t> tips;
  for (const SixNumbers& tip : run.tips) tips.push_back(PreparedNumbers(tip).mask());
  volatile int sink = 0;
  return MedianMilliseconds(31, [&] { sink = sink + CountMasks(candidates, run, tips, windows); });
}

struct Comparison {
  bool same = false;
  double ratio = 0;  // literal / ours
};

Comparison Compare(const std::filesystem::path& file, const DrawSnapshot& draws,
                   const Scenario& scenario, Run* ours_out = nullptr) {
  const Run ours = Generate<SnapshotWindows>(file, draws, scenario);
  const Run reference = Generate<FileScanWindows>(file, draws, scenario);
  const bool same = ours.tips == reference.tips;
  const double a =
      MedianMilliseconds(31, [&] { Generate<SnapshotWindows>(file, draws, scenario); });
  const double b = MedianMilliseconds(5, [&] { Generate<FileScanWindows>(file, draws, scenario); });
  std::printf("%s: %zu tips, %d window questions, same tips: %s\n", scenario.name.c_str(),
              ours.tips.size(), reference.window_questions, same ? "yes" : "NO");
  std::printf("  (a) ours %.3f ms   (b) literal algorithm %.1f ms   b/a %.0f\n", a, b, b / a);
  if (ours_out != nullptr) *ours_out = ours;
  return {same, b / a};
}

// Whole clicks on "Tipps erzeugen" on a page whose grid holds 12 tips, none kept, over the
// draw file `file`.
class ClickingPage {
 public:
  ClickingPage(const std::filesystem::path& file, double last_day)
      : source_(file), page_(PageEnvironment{source_, "", [last_day] { return last_day; }}) {
    page_.Create();
    page_.Show();
    page_.EndRequest();
    // The first click finds the file's version decoded for the page already; the index is
    // built with it, once per version, as the server builds it.
    Click();
  }

  void Click() {
    page_.seed_source = [] { return kClockValue; };
    page_.BitBtn4Click(page_.BitBtn4);
    page_.EndRequest();
  }

  const std::string& status() { return page_.Status->text(); }

  // The tips the page shows.
  Tips ShownTips() {
    Tips tips(page_.IWGrid1->RowCount());
    for (int row = 0; row < page_.IWGrid1->RowCount(); ++row) {
      for (int place = 0; place < 6; ++place) {
        tips[row][place] = std::stoi(page_.IWGrid1->Cell(row, place + 1).text);
      }
    }
    return tips;
  }

 private:
  const DrawHistory source_;
  TIWForm2 page_;
};

// The history `copies` times, each copy dated whole weeks before the next.
std::vector<DrawRecord> LongHistory(const std::vector<DrawRecord>& history, int copies) {
  const double span = std::ceil((history.back().Datum - history.front().Datum + 7) / 7) * 7;
  std::vector<DrawRecord> longer;
  longer.reserve(history.size() * copies);
  for (int copy = copies - 1; copy >= 1; --copy) {
    for (DrawRecord record : history) {
      record.Datum -= copy * span;
      longer.push_back(record);
    }
  }
  longer.insert(longer.end(), history.begin(), history.end());
  return longer;
}

const char* Met(bool met) { return met ? "met" : "NOT met"; }

}  // namespace

int main() {
  const double last_day = *rtl::ParseDate("31.12.2024");
  const std::vector<DrawRecord> history = MakeDemoHistory(last_day, 1955);
  const rtl::ScopedTempDir dir;
  const std::filesystem::path file = dir.path() / kDrawFileName;
  std::ofstream(file, std::ios::binary) << EncodeDrawFile(history);
  std::printf("demo history: %zu draws; bit counting: %s\n", history.size(),
              rtl::BestBitCounting() == rtl::BitCounting::kProcessor ? "processor instruction"
                                                                     : "portable");
  const DrawSnapshot draws = FileDrawSource(file).Read();

  const MemoryDrawSource none = MemoryDrawSource::Missing();
  const Scenario defaults = ReadScenario("12 tips, default options", none, false, 12);
  Run twelve;
  const Comparison twelve_tips = Compare(file, draws, defaults, &twelve);

  std::vector<double> search_times;
  for (int i = 0; i < 31; ++i) {
    search_times.push_back(Generate<SnapshotWindows>(file, draws, defaults).search_ms);
  }
  const double search = Median(search_times);
  const double floor = MaskFloorMilliseconds(twelve, draws);
  int32_t attempts = 0;
  for (const int32_t a : twelve.attempts) attempts += a;
  std::printf("  tip search %.1f us for %d candidates, mask floor %.1f us: search/floor %.2f\n",
              search * 1000, attempts, floor * 1000, search / floor);

  const Comparison every_weighting =
      Compare(file, draws, ReadScenario("48 tips, every weighting option", none, true, 48));

  std::printf("page clicks:\n");
  const std::filesystem::path long_file = dir.path() / "long" / kDrawFileName;
  std::filesystem::create_directories(long_file.parent_path());
  const std::vector<DrawRecord> long_history = LongHistory(history, kHistoryCopies);
  std::ofstream(long_file, std::ios::binary) << EncodeDrawFile(long_history);
  // Else every click over the long history reads the fresh file anew, which is not what the
  // search costs.
  load::WaitUntilTheDrawFileSettles();
  ClickingPage real(file, history.back().Datum);
  ClickingPage longer(long_file, history.back().Datum);
  // The clicks on the two pages take turns, so that load on the machine falls on both alike.
  std::vector<double> real_times;
  std::vector<double> long_times;
  for (int i = 0; i < 31; ++i) {
    real_times.push_back(Milliseconds([&real] { real.Click(); }));
    long_times.push_back(Milliseconds([&longer] { longer.Click(); }));
  }
  std::printf("  page click, 12 default tips: %.3f ms (%s)\n", Median(real_times),
              real.status().c_str());
  const Tips real_tips = real.ShownTips();
  const bool page_same = real_tips == twelve.tips;
  std::printf("  the page shows the same tips: %s\n", page_same ? "yes" : "NO");
  std::printf("  over %zu draws (%d times the history): %.3f ms (%s)\n", long_history.size(),
              kHistoryCopies, Median(long_times), longer.status().c_str());
  const bool long_same = longer.ShownTips() == real_tips;
  std::printf("  the same tips as over the history: %s\n", long_same ? "yes" : "NO");
  const double long_ratio = Median(long_times) / Median(real_times);

  std::printf("\nratios of this run:\n");
  std::printf("  12-tip run, literal algorithm / ours: %.0f (goal >= 1000: %s)\n",
              twelve_tips.ratio, Met(twelve_tips.ratio >= 1000));
  std::printf("  tip search / its mask floor: %.2f (goal <= 3: %s)\n", search / floor,
              Met(search / floor <= 3));
  std::printf(
      "  48-tip run, every weighting option, literal algorithm / ours: %.0f "
      "(goal >= 1000: %s)\n",
      every_weighting.ratio, Met(every_weighting.ratio >= 1000));
  std::printf("  12-tip click, %d times the history / the history: %.2f (goal <= 1.5: %s)\n",
              kHistoryCopies, long_ratio, Met(long_ratio <= 1.5));
  const bool goals_met = twelve_tips.ratio >= 1000 && search / floor <= 3 &&
                         every_weighting.ratio >= 1000 && long_ratio <= 1.5;
  return twelve_tips.same && every_weighting.same && page_same && long_same && goals_met ? 0 : 1;
}
