// Where clicks on the previous-draw button take the draw selection, worked out on the draw
// history alone. A generation reads the two draws before the shown one and then selects the
// evaluation date again: clicking the page there and back runs the whole selection six times
// (each click and each return moves the calendar, whose own run selects once more), and the
// return writes nearly all of it anew.
#ifndef KUGELWERK_DRAWS_DRAW_WALK_H_
#define KUGELWERK_DRAWS_DRAW_WALK_H_

#include <array>
#include <cstddef>
#include <optional>

#include "draws/draw_file.h"

// From a Saturday 4 days back is the Tuesday before the Wednesday draw, from a Wednesday the
// Saturday before.
inline constexpr double kDaysBackToPreviousDraw = 4;

struct WalkBack {
  // The records the selection shows after the first and after the second click.
  std::array<std::size_t, 2> records{};
  // Whether a click set the calendar to another date: the calendar then shows the month of
  // the date it holds.
  bool calendar_moved = false;
};

// Two clicks back from the calendar on `calendar_date`, and the selection of that date again
// after them. Nullopt where only the page's own runs tell what they leave: a file missing,
// unreadable or empty, a draw dated where no calendar goes, a day after a last record that
// shows none, or a file out of date order where the calendar's run selects another record.
std::optional<WalkBack> WalkBackTwice(const DrawSnapshot& draws, double calendar_date);

// Whether the selection of `date` shows a draw, and so checks the tips at its end: a file present
// and not empty, whose record for the day has a date a calendar can show.
bool SelectionChecksTips(const DrawSnapshot& draws, double date);

#endif  // KUGELWERK_DRAWS_DRAW_WALK_H_
