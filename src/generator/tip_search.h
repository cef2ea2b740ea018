// The search of a generation run: for each missing tip, random candidates from the number
// pool until one passes the filters or the tip's attempts are used up.
#ifndef KUGELWERK_GENERATOR_TIP_SEARCH_H_
#define KUGELWERK_GENERATOR_TIP_SEARCH_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "evaluation/hit_count.h"
#include "generator/number_pool.h"
#include "generator/tip_filters.h"
#include "generator/tip_table.h"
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

class TipSearch {
 public:
  using Clock = std::chrono::steady_clock;

  // Every argument must outlive the search. `budget`: attempts per tip. `deadline`: the end
  // of the request's time; a tip still searched then is not found, as if its attempts were
  // used up.
  TipSearch(const NumberPool& pool, int32_t budget, TipFilters& filters, TipTable& table,
            SearchObserver& observer, Clock::time_point deadline = Clock::time_point::max());

  struct Outcome {
    std::optional<SixNumbers> tip;  // sorted ascending
    int32_t attempts = 0;
  };
  // One tip, drawn with `lcg`, tested against the tips of the table.
  Outcome FindTip(rtl::Lcg& lcg);

  // Tips table.size() + 1 up to `last`, each drawn from a fresh `seed()`, each appended to
  // the table when found. The first tip not found ends the search. True when all were found.
  bool FindTips(int last, const std::function<uint32_t()>& seed);

 private:
  PreparedNumbers DrawCandidate(rtl::Lcg& lcg) const;

  const NumberPool& pool_;
  int32_t budget_;
  Clock::time_point deadline_;
  TipFilters& filters_;
  TipTable& table_;
  SearchObserver& observer_;
  // A pool of fewer than six different numbers never completes a candidate.
  bool completes_;
};

#endif  // KUGELWERK_GENERATOR_TIP_SEARCH_H_
