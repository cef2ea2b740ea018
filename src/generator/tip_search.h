// The search of a generation run: for each missing tip, random candidates from the number
// pool until one passes the filters or the tip's attempts are used up.
#ifndef KUGELWERK_GENERATOR_TIP_SEARCH_H_
#define KUGELWERK_GENERATOR_TIP_SEARCH_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "evaluation/hit_count.h"
#include "generator/number_pool.h"
#include "generator/tip_filters.h"
#include "generator/tip_table.h"
#include "rtl/bit_count.h"
#include "rtl/lcg.h"

// What the page shows of a search while it runs.
class SearchObserver {
 public:
  virtual ~SearchObserver() = default;
  // Half of a tip's attempts are used: the pair rule is off for the rest of the run.
  virtual void PairRuleDropped() = 0;
  // Tip `number` (counted from 1, kept tips included) was found and is in the table.
  virtual void TipFound(int number, const SixNumbers& tip) = 0;
};

// What a search may take beyond each tip's attempts. The processor time is the searching
// thread's own, so that a run with a start value finds the same tips on a quiet machine and
// beside any other load, which only makes it take longer. The deadline is on the clock on the
// wall, far beyond what the processor time takes on a machine that gives the search a fair
// share: it ends a run that gets no processor at all before the proxy in front gives up.
struct SearchBudget {
  std::chrono::nanoseconds processor_time = std::chrono::nanoseconds::max();
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// How a search ended.
enum class SearchEnd {
  kAllFound,
  kAttemptsUsedUp,  // a tip's attempts: the options are too narrow
  kBudgetUsedUp,    // the processor time
  kOutOfTime,       // the deadline: the machine gave the search too little time
};

class TipSearch {
 public:
  using Clock = std::chrono::steady_clock;

  // Every argument but the pool must outlive the search. `attempts`: attempts per tip. A tip
  // still searched when the budget is used up is not found, and the search ends. `counting`:
  // the copy of the attempts that runs; both draw the same candidates.
  TipSearch(const NumberPool& pool, int32_t attempts, TipFilters& filters, TipTable& table,
            SearchObserver& observer, SearchBudget budget = {},
            rtl::BitCounting counting = rtl::BestBitCounting());

  struct Outcome {
    std::optional<SixNumbers> tip;  // sorted ascending
    int32_t attempts = 0;
    SearchEnd end = SearchEnd::kAllFound;  // why no tip was found
  };
  // One tip, drawn with `lcg`, tested against the tips of the table.
  Outcome FindTip(rtl::Lcg& lcg);

  // Tips table.size() + 1 up to `last`, each drawn from its own `seed(number)`, each appended
  // to the table when found. The first tip not found ends the search.
  SearchEnd FindTips(int last, const std::function<uint32_t(int number)>& seed);

 private:
  // Attempts from `attempts` on until one is accepted (its mask) or `stop` is reached (0).
  uint64_t Attempt(rtl::Lcg& lcg, int32_t& attempts, int32_t stop);
  // Why the search must end now, if it must; `now` was just read.
  std::optional<SearchEnd> OverBudget(Clock::time_point now);

  // By pool entry, the bit of its number in a candidate's mask.
  std::vector<uint64_t> entry_bits_;
  int32_t attempts_;
  // The attempts after which the pair rule is dropped: half of an even number of attempts;
  // half of an odd number is never an attempt count.
  int32_t pair_rule_end_;
  SearchBudget budget_;
  std::chrono::nanoseconds processor_at_start_;
  // The processor clock is a system call: it is read only once the wall clock says that the
  // budget could be used up, since a thread cannot compute longer than it runs.
  Clock::time_point next_processor_look_;
  TipFilters& filters_;
  TipTable& table_;
  SearchObserver& observer_;
  // A pool of fewer than six different numbers never completes a candidate.
  bool completes_;
  rtl::BitCounting counting_;
};

#endif  // KUGELWERK_GENERATOR_TIP_SEARCH_H_
