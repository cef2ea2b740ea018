#include "generator/tip_search.h"

#include <time.h>

#include <algorithm>
#include <array>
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

std::vector<uint64_t> EntryBits(const NumberPool& pool) {
  std::vector<uint64_t> bits;
  bits.reserve(pool.size());
  for (const uint8_t n : pool) bits.push_back(uint64_t{1} << n);
  return bits;
}

// The draws taken side by side for a candidate: most candidates are complete after six, a
// few after seven or eight.
constexpr int kDrawsAhead = 8;

// The leaps to the first draw of a candidate, to its second, ... to its eighth.
constexpr std::array<rtl::Lcg::Leap, kDrawsAhead> kDraws = [] {
  std::array<rtl::Lcg::Leap, kDrawsAhead> leaps;
  for (int draw = 0; draw < kDrawsAhead; ++draw) leaps[draw] = rtl::Lcg::LeapOf(draw + 1);
  return leaps;
}();

// Every entry is drawn from the whole pool; a number the candidate holds already is drawn
// again for the same place, until six differ. The first eight draws depend on the state
// alone, so they are taken side by side, and the candidate is what the first six, seven or
// eight of them make, whichever first make six numbers: no number can be the sixth before the
// sixth draw, nor the seventh draw add one to six. The generator then goes to the state one
// draw after the other would have left, and on one at a time in the rare case that eight were
// not enough. Which of the three it was is chance, and the next candidate's draws wait for
// the state: it is chosen with masks, which a compiler does not turn into a branch that
// guesses, wrongly for a third of the candidates.
// Six distinct numbers in ascending order are the bits of their mask from the lowest up.
[[gnu::always_inline]] inline uint64_t DrawCandidate(std::span<const uint64_t> entry_bits,
                                                     rtl::Lcg& lcg) {
  const auto size = static_cast<uint32_t>(entry_bits.size());
  std::array<uint32_t, kDrawsAhead> states;
  std::array<uint64_t, kDrawsAhead> bits;
#pragma GCC unroll 8
  for (int draw = 0; draw < kDrawsAhead; ++draw) {
    states[draw] = lcg.StateAfter(kDraws[draw]);
    bits[draw] = entry_bits[rtl::Lcg::ValueOf(states[draw], size)];
  }
  const uint64_t after_six = ((bits[0] | bits[1]) | (bits[2] | bits[3])) | (bits[4] | bits[5]);
  const uint64_t after_seven = after_six | bits[6];
  const uint64_t after_eight = after_seven | bits[7];
  const auto all_if_six = [](uint64_t numbers) {
    return uint64_t{0} - (std::popcount(numbers) == kTipNumbers ? 1 : 0);
  };
  const uint64_t at_six = all_if_six(after_six);
  const uint64_t at_seven = all_if_six(after_seven) & ~at_six;
  const uint64_t at_eight = ~(at_six | at_seven);
  uint64_t mask = (after_six & at_six) | (after_seven & at_seven) | (after_eight & at_eight);
  lcg.Seed(static_cast<uint32_t>((states[5] & at_six) | (states[6] & at_seven) |
                                 (states[7] & at_eight)));
  for (int missing = kTipNumbers - std::popcount(mask); missing > 0;) {
    const uint64_t bit = entry_bits[lcg.Next(size)];
    missing -= (mask & bit) == 0 ? 1 : 0;
    mask |= bit;
  }
  return mask;
}

// Attempts from `attempts` on until one is accepted (its mask) or `stop` is reached (0),
// inlined into one copy for each way of counting bits. The generator and the count are held
// here while the attempts run: the filters, called for each, could not be told not to touch
// them.
[[gnu::always_inline]] inline uint64_t Attempts(std::span<const uint64_t> entry_bits,
                                                TipFilters& filters, const TipTable& earlier_tips,
                                                rtl::Lcg& lcg, int32_t& attempts, int32_t stop) {
  rtl::Lcg generator = lcg;
  int32_t made = attempts;
  uint64_t accepted = 0;
  while (made < stop) {
    const uint64_t candidate = DrawCandidate(entry_bits, generator);
    ++made;
    if (filters.Accepts(candidate, earlier_tips)) {
      accepted = candidate;
      break;
    }
  }
  lcg = generator;
  attempts = made;
  return accepted;
}

KW_TARGET_POPCNT uint64_t AttemptsCountingByProcessor(std::span<const uint64_t> entry_bits,
                                                      TipFilters& filters,
                                                      const TipTable& earlier_tips, rtl::Lcg& lcg,
                                                      int32_t& attempts, int32_t stop) {
  return Attempts(entry_bits, filters, earlier_tips, lcg, attempts, stop);
}

uint64_t AttemptsPortably(std::span<const uint64_t> entry_bits, TipFilters& filters,
                          const TipTable& earlier_tips, rtl::Lcg& lcg, int32_t& attempts,
                          int32_t stop) {
  return Attempts(entry_bits, filters, earlier_tips, lcg, attempts, stop);
}

}  // namespace

TipSearch::TipSearch(const NumberPool& pool, int32_t attempts, TipFilters& filters, TipTable& table,
                     SearchObserver& observer, SearchBudget budget, rtl::BitCounting counting)
    : entry_bits_(EntryBits(pool)),
      attempts_(attempts),
      pair_rule_end_(attempts % 2 == 0 ? attempts / 2 : -1),
      budget_(budget),
      processor_at_start_(ThreadProcessorTime()),
      next_processor_look_(Clock::now()),
      filters_(filters),
      table_(table),
      observer_(observer),
      completes_(HasSixDifferentNumbers(pool)),
      counting_(counting) {}

TipSearch::Outcome TipSearch::FindTip(rtl::Lcg& lcg) {
  Outcome outcome;
  if (!completes_) return outcome;
  outcome.end = SearchEnd::kAttemptsUsedUp;
  while (outcome.attempts < attempts_) {
    if (outcome.attempts % kAttemptsPerClockRead == 0) {
      const Clock::time_point now = Clock::now();
      if (const std::optional<SearchEnd> end = OverBudget(now)) {
        outcome.end = *end;
        break;
      }
      rtl::GiveWay(now);
    }
    if (outcome.attempts == pair_rule_end_ && filters_.pair_rule()) {
      filters_.DropPairRule();
      observer_.PairRuleDropped();
    }
    // Up to the next clock read, the end of the pair rule or the last attempt.
    int32_t stop = (outcome.attempts / kAttemptsPerClockRead + 1) * kAttemptsPerClockRead;
    if (outcome.attempts < pair_rule_end_) stop = std::min(stop, pair_rule_end_);
    stop = std::min(stop, attempts_);
    if (const uint64_t tip = Attempt(lcg, outcome.attempts, stop); tip != 0) {
      outcome.tip = NumbersOfMask(tip).numbers();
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

uint64_t TipSearch::Attempt(rtl::Lcg& lcg, int32_t& attempts, int32_t stop) {
  return counting_ == rtl::BitCounting::kProcessor
             ? AttemptsCountingByProcessor(entry_bits_, filters_, table_, lcg, attempts, stop)
             : AttemptsPortably(entry_bits_, filters_, table_, lcg, attempts, stop);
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
