// The tips of the grid as CSV: "nr;z1;z2;z3;z4;z5;z6;behalten", one line a row, the numbers
// as the cells hold them and "behalten" 1 for a row the next run keeps, else 0.
#ifndef KUGELWERK_TIPS_TIP_CSV_H_
#define KUGELWERK_TIPS_TIP_CSV_H_

#include <span>
#include <string>

#include "tips/tip_rows.h"

struct TipCsvRow {
  TipTexts numbers;
  bool kept;
};

std::string TipsCsv(std::span<const TipCsvRow> rows);

#endif  // KUGELWERK_TIPS_TIP_CSV_H_
