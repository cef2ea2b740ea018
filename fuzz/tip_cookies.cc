// The three tip cookies a returning browser sends: any values give a reading no longer than
// the grid's rows, whose cells can be written back into a grid and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "page/tip_grid.h"
#include "tips/tip_cookie_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::string tippanzahl = input.String();
  std::optional<std::string> spalten;
  if (input.Byte() % 2 == 1) spalten = input.String();
  const std::string tipps = input.Rest();

  const TipCookieReading reading = ReadTipCookies(tippanzahl, spalten, tipps);
  if (reading.tips.size() > static_cast<std::size_t>(kMaxTips)) std::abort();
  // What the page would store again reads back as the same tips.
  if (reading.complete) {
    const std::string stored = EncodeTipps(reading.tips);
    const TipCookieReading again = ReadTipCookies(std::to_string(reading.tips.size()),
                                                  std::to_string(kTipGridColumns), stored);
    if (again.tips != reading.tips) std::abort();
  }
  return 0;
}
