// kugelwerk-demo-history <draw-file> [<last day YYYY-MM-DD>]: writes a made-up draw history on
// the real schedule up to the given day (today unless given), for trying the page without real
// results. The seed is fixed, so every run up to the same day writes the same file.

#include "draws/demo_history.h"

#include <iostream>
#include <optional>
#include <system_error>

#include "draws/draw_file.h"
#include "rtl/atomic_file.h"
#include "rtl/date_text.h"
#include "rtl/day_count.h"

namespace {

constexpr uint32_t kDemoSeed = 20371;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr
        << "Aufruf: kugelwerk-demo-history <ziehungsdatei> [<letzter tag JJJJ-MM-TT>=heute]\n";
    return 2;
  }
  const char* draw_path = argv[1];
  const std::optional<double> last_day = argc == 3 ? rtl::ParseIsoDate(argv[2]) : rtl::Today();
  if (!last_day) {
    std::cerr << "Kein Datum JJJJ-MM-TT: " << argv[2] << "\n";
    return 2;
  }
  const std::vector<DrawRecord> draws = MakeDemoHistory(*last_day, kDemoSeed);
  try {
    rtl::WriteFileAtomically(draw_path, EncodeDrawFile(draws));
  } catch (const std::system_error& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::cout << draws.size() << " Ziehungen geschrieben: " << draw_path << "\n";
  return 0;
}
