#include "draws/draw_scan.h"

#include <cassert>

DrawScan ScanForDay(std::span<const DrawRecord> records, double wanted_day) {
  assert(!records.empty());
  DrawScan scan;
  if (records.front().Datum >= wanted_day) scan.form = DrawForm::kFirstRecord;
  std::size_t i = 0;
  while (i + 1 < records.size() && wanted_day > records[i].Datum) {
    ++i;
    if (records[i].Datum >= wanted_day) scan.form = DrawForm::kFound;
  }
  scan.current = i;
  scan.last_record_form = i + 1 == records.size() && records[i].Datum > 0;
  return scan;
}
