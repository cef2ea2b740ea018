#include "draws/draw_walk.h"

#include "draws/draw_scan.h"
#include "rtl/day_count.h"
#include "rtl/rounding.h"

namespace {

// The record the selection of `date` shows, when it shows one whose date a calendar can hold.
std::optional<std::size_t> ShownRecord(const DrawSnapshot& draws, double date) {
  const DrawScan scan = ScanForDay(draws.records, draws.days, rtl::RoundHalfEven(date));
  if (!scan.form && !scan.last_record_form) return std::nullopt;
  if (!rtl::IsSupportedDayCount(draws.records[scan.current].Datum)) return std::nullopt;
  return scan.current;
}

// The selection of `date`: it moves the calendar to the shown record's date, and a move runs
// the selection once more for that date, which must show the same record, so that what the
// selection leaves does not hang on where the calendar stood.
std::optional<std::size_t> Select(const DrawSnapshot& draws, double date) {
  const std::optional<std::size_t> shown = ShownRecord(draws, date);
  if (!shown || ShownRecord(draws, draws.records[*shown].Datum) != shown) return std::nullopt;
  return shown;
}

}  // namespace

std::optional<WalkBack> WalkBackTwice(const DrawSnapshot& draws, double calendar_date) {
  if (draws.state != DrawFileState::kPresent || draws.records.empty()) return std::nullopt;
  WalkBack walk;
  double calendar = calendar_date;
  for (std::size_t& record : walk.records) {
    const std::optional<std::size_t> shown = Select(draws, calendar - kDaysBackToPreviousDraw);
    if (!shown) return std::nullopt;
    record = *shown;
    const double day = draws.records[record].Datum;
    walk.calendar_moved = walk.calendar_moved || day != calendar;
    calendar = day;
  }
  if (!Select(draws, calendar_date)) return std::nullopt;
  return walk;
}

bool SelectionChecksTips(const DrawSnapshot& draws, double date) {
  if (draws.state != DrawFileState::kPresent || draws.records.empty()) return false;
  const DrawScan scan = ScanForDay(draws.records, draws.days, rtl::RoundHalfEven(date));
  return rtl::IsSupportedDayCount(draws.records[scan.current].Datum);
}
