#ifndef KUGELWERK_DRAWS_CSV_IMPORT_H_
#define KUGELWERK_DRAWS_CSV_IMPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "draws/draw_record.h"

// The draw history as a CSV text, one draw a line, fields separated by ';', no quoting:
//
//   date;n1;n2;n3;n4;n5;n6;zusatzzahl;superzahl;spiel77;super6
//   2012-09-22;4;11;19;27;33;45;8;7;3805291;640275
//
// The header line comes first, exactly as above. Dates are YYYY-MM-DD and strictly ascending;
// n1..n6 are six different numbers 1..49; zusatzzahl is 1..49 and superzahl 0..9; spiel77
// and super6 are numbers of exactly seven and six digits (leading zeros kept). The last four
// may be empty for draws without them; they are stored as kUnknownValue (255) then, outside
// every range, so that a reader tells them from a real 0. Lines end in LF or CRLF.
struct CsvImportResult {
  std::vector<DrawRecord> records;
  // Empty when the whole text was good; otherwise the first bad line's number (counted from 1,
  // header included) and what is wrong with it, in German, and `records` is empty.
  std::string error;
};

CsvImportResult ImportDrawCsv(std::string_view csv_text);

#endif  // KUGELWERK_DRAWS_CSV_IMPORT_H_
