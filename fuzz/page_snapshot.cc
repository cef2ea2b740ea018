// The snapshot a browser hands back for a session the server no longer has: any text either
// is refused or decodes to at most the grid's tips, each six distinct numbers from 1 to 49,
// and encodes to a text that decodes to the same snapshot.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "page/page_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(data, data + size);
  const std::optional<PageSnapshot> snapshot = DecodeSnapshot(text);
  if (!snapshot) return 0;
  if (snapshot->tips.size() > static_cast<std::size_t>(kMaxTips)) std::abort();
  for (const SnapshotTip& tip : snapshot->tips) {
    auto numbers = tip.numbers;
    std::sort(numbers.begin(), numbers.end());
    if (numbers.front() < 1 || numbers.back() > 49) std::abort();
    if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end()) std::abort();
  }
  for (const auto& [name, value] : snapshot->controls) {
    if (name.empty() || name.front() == '_') std::abort();
  }
  if (DecodeSnapshot(EncodeSnapshot(*snapshot)) != snapshot) std::abort();
  return 0;
}
