/*
 * Builds CSV text from tip rows: a header line, then for each row its 1-based number, its six
 * cells and 1 or 0 for kept.
 */
#include "tips/tip_csv.h"

#include <vector>

#include "web/csv.h"

std::string TipsCsv(std::span<const TipCsvRow> rows) {
  std::string csv = "nr;z1;z2;z3;z4;z5;z6;behalten\r\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> fields = {std::to_string(r + 1)};
    fields.insert(fields.end(), rows[r].numbers.begin(), rows[r].numbers.end());
    fields.push_back(rows[r].kept ? "1" : "0");
    csv += web::CsvLine(fields);
  }
  return csv;
}
