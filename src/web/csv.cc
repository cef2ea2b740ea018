/*
 * Builds one CSV line from a row of fields.
 */
#include "web/csv.h"

namespace web {

std::string CsvLine(std::span<const std::string> fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ';';
    const std::string& field = fields[i];
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (char c : field) {
      // A quote inside a field is doubled: sagt "ja" goes out as "sagt ""ja""".
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace web
