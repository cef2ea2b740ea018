// kugelwerk-import <csv-file> [<draw-file>]: turns a draw history in CSV (see
// draws/csv_import.h) into a draw file, Zahlen08.dat in the working directory unless named.
// A bad line stops it before anything is written; the draw file is replaced atomically, so a
// running server never reads half of it.

#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "draws/csv_import.h"
#include "draws/draw_file.h"
#include "rtl/atomic_file.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "Aufruf: kugelwerk-import <csv-datei> [<ziehungsdatei>=" << kDrawFileName << "]\n";
    return 2;
  }
  const char* csv_path = argv[1];
  const char* draw_path = argc == 3 ? argv[2] : kDrawFileName;

  std::ifstream csv_file(csv_path, std::ios::binary);
  std::ostringstream csv_text;
  if (!(csv_file && csv_text << csv_file.rdbuf())) {
    std::cerr << csv_path << ": Datei kann nicht gelesen werden\n";
    return 1;
  }
  const CsvImportResult result = ImportDrawCsv(csv_text.str());
  if (!result.error.empty()) {
    std::cerr << csv_path << ": " << result.error << "\n";
    return 1;
  }
  try {
    rtl::WriteFileAtomically(draw_path, EncodeDrawFile(result.records));
  } catch (const std::system_error& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::cout << result.records.size() << " Ziehungen geschrieben: " << draw_path << "\n";
  return 0;
}
