// Lines of a CSV file as spreadsheets read them in Germany: fields separated by ';', a field
// that holds ';', '"' or a line break enclosed in '"' with its '"' doubled, lines ended by CRLF.
#ifndef KUGELWERK_WEB_CSV_H_
#define KUGELWERK_WEB_CSV_H_

#include <span>
#include <string>

namespace web {

std::string CsvLine(std::span<const std::string> fields);

}  // namespace web

#endif  // KUGELWERK_WEB_CSV_H_
