// The candidate test of a generation run: the filter options, in their fixed order, on a
// complete and sorted candidate. The first filter that fails rejects it.
#ifndef KUGELWERK_GENERATOR_TIP_FILTERS_H_
#define KUGELWERK_GENERATOR_TIP_FILTERS_H_

#include <array>
#include <cstdint>
#include <optional>

#include "evaluation/hit_count.h"
#include "generator/draw_windows.h"
#include "generator/recent_draws.h"
#include "generator/tip_table.h"
#include "rtl/bit_count.h"

// Counting on a candidate's six numbers. The neighbour tests expect them sorted ascending.
int CountEven(const SixNumbers& tip);
int CountOdd(const SixNumbers& tip);
bool HasNeighbourPair(const SixNumbers& tip);
bool HasNeighbourTriple(const SixNumbers& tip);
int primzahlen(const SixNumbers& tip);  // how many of the primes below 49
int CrossSum(const SixNumbers& tip);

// A draw-window limit: `hits` common numbers with a draw of the last `weeks` weeks reject.
struct WindowLimit {
  int32_t hits;
  int32_t weeks;
};

// The filter options as the check boxes and edits hold them; an optional value is present
// only while its check box is checked.
struct FilterOptions {
  std::optional<int32_t> max_shared;  // CheckBox3, Updown3: most shared with any earlier tip
  std::optional<int32_t> min_shared;  // CheckBox24, Updown1: fewest shared with each
  bool neighbour_pair = false;        // CheckBox8
  bool no_neighbour_triple = false;   // CheckBox18
  // Updown2, Updown15. Open by default: six different numbers from 1 to 49 add up to 21 to 279.
  int32_t lowest_cross_sum = 21;
  int32_t highest_cross_sum = 279;
  std::optional<int32_t> min_odd;     // CheckBox26, Updown17
  std::optional<int32_t> min_primes;  // CheckBox22, Updown10
  // By kLastDraw, kSecondLastDraw, kThirdLastDraw: CheckBox4, CheckBox5, CheckBox23 with
  // Updown4, Updown5, updown11, the most numbers a tip may share with that draw.
  std::array<std::optional<int32_t>, 3> max_from_draw;
  std::optional<int32_t> min_even;  // CheckBox25, Updown16
  // CheckBox30 (Updown19, Updown20), CheckBox31 (Updown21, Updown22) and CheckBox9 (Updown6
  // over every draw).
  std::array<std::optional<WindowLimit>, 3> windows;
};

// Weeks that reach back to the first draw of any file.
inline constexpr int32_t kAllDrawsWeeks = 1000000;

class TipFilters {
 public:
  // `windows` must outlive this object. `counting`: the copy of the tests after the first
  // two that runs; both give the same answers.
  TipFilters(const FilterOptions& options, const RecentDraws& recent, DrawWindows& windows,
             rtl::BitCounting counting = rtl::BestBitCounting());

  // `candidate`: the NumberMask of six distinct numbers from 1 to 49. `earlier_tips`: the
  // tips before the one being searched (kept tips, then those found in this run). Inline:
  // nearly every candidate of a long run ends at the first two filters.
  [[gnu::always_inline]] bool Accepts(uint64_t candidate, const TipTable& earlier_tips) {
    return SharesPass(candidate, earlier_tips) && PassesTheOthers(candidate);
  }

  bool pair_rule() const { return options_.neighbour_pair; }
  // The run gives up forcing a pair once half of a tip's attempts are used, for good.
  void DropPairRule() { options_.neighbour_pair = false; }

 private:
  // The most (filter 1) and the fewest (filter 2) numbers the candidate shares with an
  // earlier tip: 0 and 6 when there is none. Any earlier tip beyond either limit rejects.
  [[gnu::always_inline]] bool SharesPass(uint64_t candidate, const TipTable& earlier_tips) const {
    if (!shares_limited_) return true;
    if (earlier_tips.size() == 0) return shares_.fewest() <= 6 && shares_.most() >= 0;
    return !earlier_tips.AnyRowSharesOutside(candidate, shares_);
  }
  // The filters after the first two, in their order.
  bool PassesTheOthers(uint64_t candidate);

  FilterOptions options_;
  // An absent limit of filter 1 or 2 is one that every count of shared numbers passes (a
  // repeat in a kept tip counts twice: 36 at most).
  bool shares_limited_;
  ShareLimits shares_;
  std::array<PreparedNumbers, 3> recent_;  // the winning numbers of the recent draws
  DrawWindows& windows_;
  rtl::BitCounting counting_;
};

#endif  // KUGELWERK_GENERATOR_TIP_FILTERS_H_
