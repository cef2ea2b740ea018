#include "generator/draw_windows.h"

SnapshotWindows::SnapshotWindows(const DrawSnapshot& draws, double evaluation_day)
    : draws_(draws), evaluation_day_(evaluation_day) {}

bool SnapshotWindows::Reached(const PreparedNumbers& candidate, int32_t hits, int32_t weeks) {
  for (const auto& [window_weeks, window] : windows_) {
    if (window_weeks == weeks) return window.AnyReaches(candidate, hits);
  }
  const WindowDraws& window =
      windows_.emplace_back(weeks, WindowDraws(RecordsOrThrow(draws_), {evaluation_day_, weeks}))
          .second;
  return window.AnyReaches(candidate, hits);
}
