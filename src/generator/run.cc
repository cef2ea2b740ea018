// The generation run behind "Tipps erzeugen": marked tips are kept, the missing ones are
// searched in random candidates from the number pool, and the page is checked anew.
#include <algorithm>
#include <exception>
#include <string>

#include "draws/draw_walk.h"
#include "generator/draw_windows.h"
#include "generator/number_pool.h"
#include "generator/pool_statistics.h"
#include "generator/recent_draws.h"
#include "generator/recent_draws_of_page.h"
#include "generator/run_options.h"
#include "generator/start_value.h"
#include "generator/tip_filters.h"
#include "generator/tip_search.h"
#include "generator/tip_table.h"
#include "page/form2.h"
#include "page/tip_grid.h"
#include "rtl/whole_number.h"

namespace {

constexpr char kSearching[] = "Stoppen";
constexpr char kAfterRun[] = "Tipps berechnen";
constexpr char kMayTakeMinutes[] =
    "Je nach Parameter und Server Belastung kann die Berechnung einige Minuten dauern!";
constexpr char kTooFewNumbers[] =
    "Es stehen zu wenig Zahlen für eine Berechnung zu Verfügung. Ändern Sie die Einstellungen "
    "unter Optionen=>Statistisch";
constexpr char kChangeParameters[] = "Ändern Sie die Parameter um alle Tipps zuberechnen";
constexpr char kBudgetUsedUp[] =
    "Die Rechenzeit für eine Berechnung ist aufgebraucht. Markieren Sie die gefundenen Tipps "
    "und berechnen Sie erneut, um weitere zu suchen.";
constexpr char kServerBusy[] =
    "Der Server ist zurzeit stark ausgelastet, die Berechnung wurde abgebrochen. Bitte "
    "versuchen Sie es später erneut.";

// On a machine that gives the search a fair share of a processor beside other programs its
// processor time passes at least a third as fast as the clock on the wall.
constexpr int kWallTimePerProcessorTime = 3;

std::string EndText(SearchEnd end, const std::string& rows) {
  switch (end) {
    case SearchEnd::kAllFound:
      return rows + " Tipps wurden neu berechnet";
    case SearchEnd::kAttemptsUsedUp:
      break;
    case SearchEnd::kBudgetUsedUp:
      return "Die Rechenzeit ist aufgebraucht: " + rows + " Tipps wurden erzeugt.";
    case SearchEnd::kOutOfTime:
      return "Der Server ist ausgelastet: nur " + rows + " Tipps wurden erzeugt.";
  }
  return "Es konnten nur " + rows + " Tipps erzeugt werden.";
}

SixNumbers RowNumbers(const web::Grid& grid, int row) {
  SixNumbers numbers;
  for (int place = 0; place < 6; ++place) {
    numbers[place] = rtl::StrToInt(grid.Cell(row, kFirstNumberColumn + place).text);
  }
  return numbers;
}

// Shows each tip as it is found: in the page's candidate field and in grid row number - 1.
// The row's other cells are written by the check at the end of the run.
class PageObserver final : public SearchObserver {
 public:
  explicit PageObserver(TIWForm2& page) : page_(page) {}

  void PairRuleDropped() override { page_.CheckBox8->SetChecked(false); }

  void TipFound(int number, const SixNumbers& tip) override {
    web::Grid& grid = *page_.IWGrid1;
    grid.SetRowCount(number);
    for (int place = 0; place < 6; ++place) {
      page_.tipp[place + 1] = static_cast<uint8_t>(tip[place]);
      grid.MutableCell(number - 1, kFirstNumberColumn + place).text = std::to_string(tip[place]);
    }
  }

 private:
  TIWForm2& page_;
};

}  // namespace

void TIWForm2::BitBtn4Click(web::Control* sender) {
  // The last row is never looked at: it stays, and the first new tip takes its place.
  for (int row = 0; row < IWGrid1->RowCount() - 1;) {
    if (IWGrid1->Cell(row, kLabelColumn).background == kKeepMark) {
      ++row;
    } else {
      IWGrid1->RemoveRow(row);
    }
  }
  // The grid is made with its ten columns and keeps them.
  Farbezurueck();
  Status->SetText(kMayTakeMinutes);
  Berechnung(sender);
}

void TIWForm2::Berechnung(web::Control*) {
  // The statistics look at the draws after the start date up to the evaluation date.
  const DateWindow window{IWCalendar2->date(), IWCalendar1->date()};
  // Whatever the options ask for, the search ends when the request's processor time is used
  // up, or, on a machine that leaves it none, when the clock says it never will be.
  const SearchBudget budget{.processor_time = environment().request_budget,
                            .deadline = TipSearch::Clock::now() +
                                        kWallTimePerProcessorTime * environment().request_budget};
  sortieren = false;
  LaufMax = AttemptsPerTip(*this);
  const bool pair_rule = CheckBox8->checked();
  const int32_t last_draw_limit = OptionValue(*this, &TIWForm2::Updown4);
  const int32_t second_last_draw_limit = OptionValue(*this, &TIWForm2::Updown5);
  const int32_t all_draws_limit = OptionValue(*this, &TIWForm2::Updown6);

  // The previous-draw button walks the page back to the two draws before the shown one.
  const RecentDraws recent = WalkBackToRecentDraws(*this);
  try {
    IWCalendar1DateChange(window.to);
  } catch (const std::exception&) {
    // The run goes on with whatever the page shows; the end of the run selects again.
  }

  const int kept = std::max(IWGrid1->RowCount() - 1, 0);
  TipTable table;
  for (int row = 0; row < kept; ++row) table.Append(RowNumbers(*IWGrid1, row));

  PoolStatistics statistics = StatisticsOfDraws(Draws(), window);
  const std::optional<NumberPool> pool =
      BuildNumberPool(ReadPoolOptions(*this), statistics, recent);
  if (!pool) {
    Alert(kTooFewNumbers);
    return;
  }
  Gewinn = 0;

  LaufMax = AttemptsPerTip(*this);
  tipp.fill(0);
  // Read as its change handler keeps it, the count fits the table.
  const int wanted = OptionValue(*this, &TIWForm2::Updown9);
  // Every run has a start value, and each tip's seed follows from it and the tip's number,
  // where each tip once took the clock anew: so that a run can be repeated.
  const std::optional<uint32_t> typed = ParseStartValue(Startwert->text());
  const uint32_t start_value = typed ? *typed : StartValueOf(seed_source());
  SearchEnd end = SearchEnd::kAllFound;
  if (wanted > kept) {
    BitBtn4->SetCaption(kSearching);
    Berechnunglaeuft = true;
    SnapshotWindows windows(Draws(), IWCalendar1->date());
    TipFilters filters(ReadFilterOptions(*this), recent, windows);
    PageObserver observer(*this);
    // A session's events run one at a time: no click can stop a search once it runs.
    TipSearch search(*pool, LaufMax, filters, table, observer, budget);
    end =
        search.FindTips(wanted, [start_value](int number) { return TipSeed(start_value, number); });
    if (end != SearchEnd::kAllFound) tipp.fill(0);
  }
  sortieren = true;

  const std::string rows = std::to_string(IWGrid1->RowCount());
  const std::string start = ", Startwert " + std::to_string(start_value);
  Status->SetText(EndText(end, rows) + start);
  if (end == SearchEnd::kAttemptsUsedUp) Alert(kChangeParameters);
  if (end == SearchEnd::kBudgetUsedUp) Alert(kBudgetUsedUp);
  if (end == SearchEnd::kOutOfTime) Alert(kServerBusy);

  CheckBox8->SetChecked(pair_rule);
  Updown4->SetText(std::to_string(last_draw_limit));
  Updown5->SetText(std::to_string(second_last_draw_limit));
  Updown6->SetText(std::to_string(all_draws_limit));
  BitBtn4->SetCaption(kAfterRun);

  // The candidate tests left the page's draw fields and grid marks alone; selecting the
  // evaluation date's draw and checking every row shows the run's outcome.
  const double evaluation_date = IWCalendar1->date();
  IWCalendar1DateChange(evaluation_date);
  // A selection that shows a draw has checked every row already; checking again writes the same.
  if (!SelectionChecksTips(Draws(), evaluation_date)) Komplettcheck();
  Berechnunglaeuft = false;
}
