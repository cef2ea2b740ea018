// The Trefferbilanz as CSV: the tab's two tables side by side, one line a tip and the sum,
// counted afresh when the player follows the link, as the tab counts when it is shown.
#include <string>
#include <vector>

#include "page/form2.h"
#include "web/csv.h"

web::DownloadFile TIWForm2::BilanzAlsCsv() {
  Trefferbilanz();
  std::vector<std::string> heads;
  for (const web::Table::Column& column : Bilanz->columns()) heads.push_back(column.title);
  // The classes' table names its rows as the results' table does.
  const auto& class_columns = BilanzKlassen->columns();
  for (std::size_t c = 1; c < class_columns.size(); ++c) heads.push_back(class_columns[c].title);
  std::string csv = web::CsvLine(heads);
  const auto& results = Bilanz->rows();
  const auto& classes = BilanzKlassen->rows();
  for (std::size_t r = 0; r < results.size() && r < classes.size(); ++r) {
    std::vector<std::string> fields = results[r];
    fields.insert(fields.end(), classes[r].begin() + 1, classes[r].end());
    csv += web::CsvLine(fields);
  }
  return {"text/csv; charset=utf-8", csv};
}
