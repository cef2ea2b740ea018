/*
 * Builds the day index as a running maximum of the record dates. A NaN date makes the maximum
 * +infinity from then on, so the array never decreases and lower_bound can find the stop by
 * halving. ScanForDay then reads the form off the stop record.
 */
#include "draws/draw_scan.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

DayIndex::DayIndex(std::span<const DrawRecord> records) {
  latest_.reserve(records.size());
  // latest_[i] is the largest date among records 0 to i; for example, dates 5, 8, 7 give 5, 8, 8,
  // and a NaN date gives +infinity there and at every later record.
  double latest = -std::numeric_limits<double>::infinity();
  for (const DrawRecord& record : records) {
    latest = std::isnan(record.Datum) ? std::numeric_limits<double>::infinity()
                                      : std::max(latest, record.Datum);
    latest_.push_back(latest);
  }
}

std::size_t DayIndex::Stop(double wanted_day) const {
  assert(!latest_.empty());
  // No day lies after anything when the wanted one is no number: the walk stays at the front.
  if (std::isnan(wanted_day)) return 0;
  // The maximum first reaches wanted_day at the record whose own date does, or whose date is NaN,
  // which is where a front-to-back walk would stop.
  const auto stop = std::lower_bound(latest_.begin(), latest_.end(), wanted_day);
  // When no maximum reaches the day, lower_bound gives the size; this is clamped to the last
  // record, past which the walk never goes.
  return std::min(static_cast<std::size_t>(stop - latest_.begin()), latest_.size() - 1);
}

std::size_t DayIndex::FirstNotBefore(double day) const {
  // Returning 0 keeps the promise trivially, since no record lies before it.
  if (std::isnan(day)) return 0;
  return static_cast<std::size_t>(std::lower_bound(latest_.begin(), latest_.end(), day) -
                                  latest_.begin());
}

DrawScan ScanForDay(std::span<const DrawRecord> records, const DayIndex& index, double wanted_day) {
  assert(!records.empty());
  DrawScan scan;
  const std::size_t i = index.Stop(wanted_day);
  // A stop whose date is earlier than the day, or NaN, gets no form: this is the last record when
  // the day lies after the file.
  if (records[i].Datum >= wanted_day)
    scan.form = i == 0 ? DrawForm::kFirstRecord : DrawForm::kFound;
  scan.current = i;
  // A default or NaN date is not above 0, so such a last record is never shown in the last-record
  // form.
  scan.last_record_form = i + 1 == records.size() && records[i].Datum > 0;
  return scan;
}
