#include "generator/tip_search.h"

#include <time.h>

#include <bit>

#include "page/tip_grid.h"
#include "rtl/give_way.h"

namespace {

// An attempt takes a fraction of a microsecond, two at the most: the clock, read for each,
// would cost more than it tells, and 64 of them still give way well within the interval.
constexpr int32_t kAttemptsPerClockRead = 64;

std::chrono::nanoseconds ThreadProcessorTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

bool HasSixDifferentNumbers(const NumberPool& pool) {
  uint64_t seen = 0;
  for (const uint8_t n : pool) seen |= uint64_t{1} << n;
  return std::popcount(seen) >= kTipNumbers;
}

}  // namespace

TipSearch::TipSearch(const NumberPool& pool, int32_t attempts, TipFilters& filters, TipTable& table,
                     SearchObserver& observer, SearchBudget budget)
    : pool_(pool),
      attempts_(attempts),
      budget_(budget),
      processor_at_start_(ThreadProcessorTime()),
      next_processor_look_(Clock::now()),
      filters_(filters),
      table_(table),
      observer_(observer),
      completes_(HasSixDifferentNumbers(pool)) {}

TipSearch::Outcome TipSearch::FindTip(rtl::Lcg& lcg) {
  Outcome outcome;
  if (!completes_) return outcome;
  outcome.end = SearchEnd::kAttemptsUsedUp;
  const double half = attempts_ / 2.0;
  while (outcome.attempts < attempts_) {
    if (outcome.attempts % kAttemptsPerClockRead == 0) {
      const Clock::time_point now = Clock::now();
      if (const std::optional<SearchEnd> end = OverBudget(now)) {
        outcome.end = *end;
        break;
      }
      rtl::GiveWay(now);
    }
    if (outcome.attempts == half && filters_.pair_rule()) {
      filters_.DropPairRule();
      observer_.PairRuleDropped();
    }
    const PreparedNumbers candidate = DrawCandidate(lcg);
    ++outcome.attempts;
    if (filters_.Accepts(candidate, table_.rows())) {
      outcome.tip = candidate.numbers();
      break;
    }
  }
  return outcome;
}

SearchEnd TipSearch::FindTips(int last, const std::function<uint32_t(int number)>& seed) {
  for (int number = table_.size() + 1; number <= last; ++number) {
    rtl::Lcg lcg(seed(number));
    const Outcome outcome = FindTip(lcg);
    if (!outcome.tip) return outcome.end;
    table_.Append(*outcome.tip);
    observer_.TipFound(number, *outcome.tip);
  }
  return SearchEnd::kAllFound;
}

std::optional<SearchEnd> TipSearch::OverBudget(Clock::time_point now) {
  if (now >= next_processor_look_) {
    const std::chrono::nanoseconds used = ThreadProcessorTime() - processor_at_start_;
    if (used >= budget_.processor_time) return SearchEnd::kBudgetUsedUp;
    const std::chrono::nanoseconds left = budget_.processor_time - used;
    // Without a processor budget the look is never due again.
    next_processor_look_ =
        left > Clock::time_point::max() - now ? Clock::time_point::max() : now + left;
  }
  if (now >= budget_.deadline) return SearchEnd::kOutOfTime;
  return std::nullopt;
}

// Every entry is drawn from the whole pool; a number the candidate holds already is drawn
// again for the same place. Six distinct numbers in ascending order are the bits of their
// mask from the lowest up.
PreparedNumbers TipSearch::DrawCandidate(rtl::Lcg& lcg) const {
  const auto size = static_cast<uint32_t>(pool_.size());
  uint64_t mask = 0;
  for (int drawn = 0; drawn < kTipNumbers;) {
    const uint64_t bit = uint64_t{1} << pool_[lcg.Next(size)];
    if ((mask & bit) != 0) continue;
    mask |= bit;
    ++drawn;
  }
  SixNumbers tip;
  for (uint64_t rest = mask; int32_t & n : tip) {
    n = std::countr_zero(rest);
    rest &= rest - 1;
  }
  return PreparedNumbers(tip, mask);
}
