// What a player set up on the main page, as the short text the browser keeps for the day the
// server no longer has the session: the controls' values by name, and the tips with their
// keep marks. The text is form-encoded (name=value&...), led by its version:
//
//   _v=1&_tips=3-7-12-30-41-49k.1-2-3-4-5-6&Updown9=12&CheckBox1=1&IWCalendar1=2024-05-04
//
// Tips are rows of six numbers joined by '-', a trailing 'k' where the next run keeps the
// row, rows joined by '.'. Whatever comes back from a browser is outside input: decoding
// refuses the whole text at the first thing that breaks a rule.
#ifndef KUGELWERK_PAGE_PAGE_SNAPSHOT_H_
#define KUGELWERK_PAGE_PAGE_SNAPSHOT_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page/tip_grid.h"

struct SnapshotTip {
  std::array<int, kTipNumbers> numbers{};
  bool kept = false;
  friend bool operator==(const SnapshotTip&, const SnapshotTip&) = default;
};

struct PageSnapshot {
  // Control name and value, in the page's order; names never start with '_'.
  std::vector<std::pair<std::string, std::string>> controls;
  std::vector<SnapshotTip> tips;
  friend bool operator==(const PageSnapshot&, const PageSnapshot&) = default;
};

std::string EncodeSnapshot(const PageSnapshot& snapshot);
// The leading fields of EncodeSnapshot, named with "_": the version and the tips.
std::string EncodeSnapshotOwnFields(const std::vector<SnapshotTip>& tips);

// Nullopt unless the text is a snapshot of this version: every part name=value, no name
// twice, no field of ours it does not know, at most kMaxTips tips of six distinct numbers
// from 1 to 49 each, written as the encoder writes them.
std::optional<PageSnapshot> DecodeSnapshot(std::string_view text);

// A grid row's six texts as a tip, when they are six distinct numbers from 1 to 49.
std::optional<SnapshotTip> TipOfTexts(const std::array<std::string, kTipNumbers>& texts, bool kept);

#endif  // KUGELWERK_PAGE_PAGE_SNAPSHOT_H_
