// The CSV text of a draw-file import: any bytes give either an error naming a line or draws
// that are all valid and in date order, and that survive the draw file's byte layout.
#include "draws/csv_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "draws/draw_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(data, data + size);
  const CsvImportResult result = ImportDrawCsv(text);
  if (!result.error.empty()) {
    if (!result.records.empty()) std::abort();
    return 0;
  }
  for (std::size_t i = 0; i < result.records.size(); ++i) {
    const DrawRecord& draw = result.records[i];
    if (i > 0 && !(result.records[i - 1].Datum < draw.Datum)) std::abort();
    for (int n = 0; n < 6; ++n) {
      if (draw.Zahlen[n] < 1 || draw.Zahlen[n] > 49) std::abort();
    }
  }
  if (MemoryDrawSource(EncodeDrawFile(result.records)).Read().records != result.records) {
    std::abort();
  }
  return 0;
}
