// How the draw selection walks the draw file for a wanted day: the first record on or after
// the day, or the file's last record when the day lies after it.
#ifndef KUGELWERK_DRAWS_DRAW_SCAN_H_
#define KUGELWERK_DRAWS_DRAW_SCAN_H_

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "draws/draw_record.h"

// The three ways the labels of a shown draw are written.
enum class DrawForm {
  kFirstRecord,  // the file's first record is on or after the wanted day
  kFound,        // a later record is the first on or after the wanted day
  kLastRecord,   // the shown record is the file's last
};

struct DrawScan {
  // The record the walk stopped on; the only record it shows.
  std::size_t current = 0;
  // Set when `current` is on or after the wanted day: it is shown in this form as soon as it
  // is read.
  std::optional<DrawForm> form;
  // The walk ended on the file's last record (with a date after day 0): that record is shown
  // (again) in the last-record form once the cross sum has been written.
  bool last_record_form = false;
};

// Where the walk below stops, found by halving rather than walking, so a longer history costs
// a browsing click nothing: for each record the latest date up to it. A date that is no
// number stops the walk like a date after every day. Built once per version of the file.
class DayIndex {
 public:
  DayIndex() = default;
  explicit DayIndex(std::span<const DrawRecord> records);
  // The first record whose date is not before `wanted_day`, or the last record.
  std::size_t Stop(double wanted_day) const;
  // Every record before the one returned (up to the number of records) is dated before
  // `day`, so a scan for later draws may begin there.
  std::size_t FirstNotBefore(double day) const;

 private:
  std::vector<double> latest_;
};

// Walks `records` (file order, at least one; `index` built from them) from the front while
// `wanted_day` lies after the current record's date. The file is trusted to be in date order:
// the walk stops at the first record on or after the day, so a record dated too late hides the
// draws behind it.
DrawScan ScanForDay(std::span<const DrawRecord> records, const DayIndex& index, double wanted_day);

#endif  // KUGELWERK_DRAWS_DRAW_SCAN_H_
