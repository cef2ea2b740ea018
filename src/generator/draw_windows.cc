/*
 * Answers the draw-window filters' question for one snapshot. Reached reads the records, throwing
 * when the file is missing, and gets the masks, which are made lazily when the snapshot has none.
 * A regular candidate asked for an indexed hit count up to six, in a window starting before the
 * masks' earliest day, goes to the index and the irregular records. Every other question is
 * answered from a WindowDraws gathered for its weeks on first use and kept in windows_.
 */
#include "generator/draw_windows.h"

#include <algorithm>
#include <span>

namespace {

constexpr int32_t kMostHits = 6;
constexpr double kDaysPerWeek = 7.0;

}  // namespace

SnapshotWindows::SnapshotWindows(const DrawSnapshot& draws, double evaluation_day)
    : draws_(draws), evaluation_day_(evaluation_day) {}

const DrawMasks& SnapshotWindows::Masks(const std::vector<DrawRecord>& records) {
  // Runs once: later calls return the same masks, shared with the snapshot when it carries them.
  if (!masks_) masks_ = draws_.masks ? draws_.masks : std::make_shared<const DrawMasks>(records);
  return *masks_;
}

bool SnapshotWindows::Reached(const PreparedNumbers& candidate, int32_t hits, int32_t weeks) {
  const std::vector<DrawRecord>& records = RecordsOrThrow(draws_);
  const DrawMasks& masks = Masks(records);
  const ShortTermWindow window{evaluation_day_, weeks};
  // For example, evaluation day 1000 and 3 weeks give a start of 979.
  const double window_start = window.end - kDaysPerWeek * window.weeks;
  if (candidate.regular() && hits >= DrawMasks::kFewestIndexedHits && hits <= kMostHits &&
      window_start < masks.earliest_day()) {
    return ReachedUpToEvaluationDay(records, masks, candidate, hits, window);
  }
  // A linear search over one entry per distinct weeks value asked so far.
  for (const auto& [window_weeks, draws] : windows_) {
    if (window_weeks == weeks) return draws.AnyReaches(candidate, hits);
  }
  // The draws before the window's start are left out without a look at each.
  const std::size_t first = draws_.days.FirstNotBefore(window_start);
  const std::span<const DrawRecord> from_start = std::span(records).subspan(first);
  const WindowDraws& draws =
      windows_.emplace_back(weeks, WindowDraws(from_start, masks.masks().subspan(first), window))
          .second;
  return draws.AnyReaches(candidate, hits);
}

// Every draw with a mask up to the evaluation day lies in `window`; the others are few and
// counted pair by pair, as the ticket check counts them.
bool SnapshotWindows::ReachedUpToEvaluationDay(const std::vector<DrawRecord>& records,
                                               const DrawMasks& masks,
                                               const PreparedNumbers& candidate, int32_t hits,
                                               ShortTermWindow window) const {
  if (masks.AnyHolds(candidate.mask(), hits, evaluation_day_)) return true;
  const std::span<const std::size_t> irregular = masks.irregular();
  return std::any_of(irregular.begin(), irregular.end(), [&](std::size_t i) {
    return window.Contains(records[i].Datum) &&
           CountHits(WinningNumbers(records[i]), candidate.numbers()) >= hits;
  });
}
