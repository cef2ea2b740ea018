#include "evaluation/window_draws.h"

#include <algorithm>

namespace {

constexpr int kMostHits = 6;

// Whether `bits` has at least kHits bits set: drop the lowest kHits - 1 and look for one
// more. Needs no popcount instruction, and blocks of it vectorise.
template <int kHits>
bool HasAtLeast(uint64_t bits) {
  for (int i = 1; i < kHits; ++i) bits &= bits - 1;
  return bits != 0;
}

template <int kHits>
bool AnyMaskReaches(std::span<const uint64_t> draws, uint64_t tip) {
  constexpr std::size_t kBlock = 32;
  std::size_t i = 0;
  for (; i + kBlock <= draws.size(); i += kBlock) {
    bool found = false;
    for (std::size_t b = 0; b < kBlock; ++b) found |= HasAtLeast<kHits>(draws[i + b] & tip);
    if (found) return true;
  }
  for (; i < draws.size(); ++i) {
    if (HasAtLeast<kHits>(draws[i] & tip)) return true;
  }
  return false;
}

bool AnyMaskReaches(std::span<const uint64_t> draws, uint64_t tip, int wanted_hits) {
  switch (wanted_hits) {
    case 1:
      return AnyMaskReaches<1>(draws, tip);
    case 2:
      return AnyMaskReaches<2>(draws, tip);
    case 3:
      return AnyMaskReaches<3>(draws, tip);
    case 4:
      return AnyMaskReaches<4>(draws, tip);
    case 5:
      return AnyMaskReaches<5>(draws, tip);
    default:
      return AnyMaskReaches<kMostHits>(draws, tip);
  }
}

// A tip that is not six distinct numbers against a regular draw: each place of the tip is a
// hit when the draw holds its number, since the draw holds each number once.
int PlaceHits(uint64_t draw, const SixNumbers& tip) {
  int hits = 0;
  for (const int32_t n : tip) {
    if (n >= 0 && n < 64) hits += static_cast<int>((draw >> n) & 1);
  }
  return hits;
}

}  // namespace

WindowDraws::WindowDraws(std::span<const DrawRecord> records, std::span<const uint64_t> masks,
                         ShortTermWindow window) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!window.Contains(records[i].Datum)) continue;
    if (masks[i] != 0) {
      regular_.push_back(masks[i]);
    } else {
      irregular_.emplace_back(WinningNumbers(records[i]));
    }
  }
}

bool WindowDraws::AnyReaches(const PreparedNumbers& tip, int wanted_hits) const {
  if (wanted_hits <= 0) return size() > 0;
  const bool irregular_reaches =
      std::any_of(irregular_.begin(), irregular_.end(),
                  [&](const PreparedNumbers& draw) { return CountHits(draw, tip) >= wanted_hits; });
  if (irregular_reaches) return true;
  // Six distinct numbers share at most six with anything.
  if (wanted_hits > kMostHits) return false;
  if (tip.regular()) return AnyMaskReaches(regular_, tip.mask(), wanted_hits);
  return std::any_of(regular_.begin(), regular_.end(),
                     [&](uint64_t draw) { return PlaceHits(draw, tip.numbers()) >= wanted_hits; });
}
