#include "draws/draw_masks.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace {

constexpr int kWinningNumbers = 6;
constexpr int kHighest = 49;
constexpr double kNever = std::numeric_limits<double>::infinity();

// kBinomial[n][k]: n choose k.
constexpr auto kBinomial = [] {
  std::array<std::array<uint32_t, kWinningNumbers + 1>, kHighest + 1> c{};
  for (int n = 0; n <= kHighest; ++n) {
    c[n][0] = 1;
    for (int k = 1; k <= kWinningNumbers && n > 0; ++k) c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
  }
  return c;
}();

// The place of a set of numbers from 1 to 49 among the sets of its size (colexicographic).
uint32_t Rank(uint64_t set) {
  uint32_t rank = 0;
  for (int place = 1; set != 0; ++place, set &= set - 1) {
    rank += kBinomial[std::countr_zero(set) - 1][place];
  }
  return rank;
}

// For each size, which of six places make up each set of that size: bit p for place p.
struct Picks {
  std::array<uint8_t, 20> picks{};  // at most 6 choose 3
  int count = 0;
};
constexpr auto kPicksBySize = [] {
  std::array<Picks, kWinningNumbers + 1> by_size{};
  for (unsigned pick = 0; pick < (1u << kWinningNumbers); ++pick) {
    Picks& picks = by_size[std::popcount(pick)];
    picks.picks[picks.count++] = static_cast<uint8_t>(pick);
  }
  return by_size;
}();

// Whether `found` holds for one of the sets of `size` numbers out of the six of `mask`.
template <class Found>
bool AnySet(uint64_t mask, int size, Found found) {
  std::array<uint64_t, kWinningNumbers> bits;
  for (uint64_t& bit : bits) {
    bit = mask & (~mask + 1);
    mask &= mask - 1;
  }
  const Picks& picks = kPicksBySize[size];
  for (int i = 0; i < picks.count; ++i) {
    uint64_t set = 0;
    for (int place = 0; place < kWinningNumbers; ++place) {
      if (((picks.picks[i] >> place) & 1) != 0) set |= bits[place];
    }
    if (found(set)) return true;
  }
  return false;
}

}  // namespace

uint64_t WinningMask(const DrawRecord& record) {
  uint64_t mask = 0;
  for (int i = 0; i < kWinningNumbers; ++i) {
    const int n = record.Zahlen[i];
    if (n >= 1 && n <= kHighest) mask |= uint64_t{1} << n;
  }
  return std::popcount(mask) == kWinningNumbers ? mask : 0;
}

DrawMasks::DrawMasks(std::span<const DrawRecord> records) : earliest_day_(kNever) {
  masks_.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const uint64_t mask = WinningMask(records[i]);
    masks_.push_back(mask);
    if (mask == 0) {
      irregular_.push_back(i);
      continue;
    }
    const double day = records[i].Datum;
    if (std::isnan(day)) continue;
    // The tables by rank are made with the first draw they hold: a file without one (a
    // damaged file, a fuzzer's input) costs nothing here.
    if (by_rank_[0].empty()) {
      for (int size = kFewestIndexedHits; size < kFewestIndexedHits + 2; ++size) {
        by_rank_[size - kFewestIndexedHits].assign(kBinomial[kHighest][size], kNever);
      }
    }
    earliest_day_ = std::min(earliest_day_, day);
    for (int size = kFewestIndexedHits; size < kFewestIndexedHits + 2; ++size) {
      std::vector<double>& earliest = by_rank_[size - kFewestIndexedHits];
      AnySet(mask, size, [&](uint64_t set) {
        double& kept = earliest[Rank(set)];
        kept = std::min(kept, day);
        return false;
      });
    }
    for (int size = kFewestIndexedHits + 2; size <= kWinningNumbers; ++size) {
      std::vector<SetDay>& drawn = drawn_[size - kFewestIndexedHits - 2];
      AnySet(mask, size, [&](uint64_t set) {
        drawn.emplace_back(set, day);
        return false;
      });
    }
  }
  // Each set once, with its earliest day: the first of its run once sorted.
  for (std::vector<SetDay>& drawn : drawn_) {
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end(),
                            [](const SetDay& a, const SetDay& b) { return a.first == b.first; }),
                drawn.end());
    drawn.shrink_to_fit();
  }
  if (!drawn_[0].empty()) {
    five_drawn_.assign(kBinomial[kHighest][5] / 64 + 1, 0);
    for (const auto& [set, day] : drawn_[0]) {
      const uint32_t rank = Rank(set);
      five_drawn_[rank / 64] |= uint64_t{1} << (rank % 64);
    }
  }
}

double DrawMasks::EarliestDay(uint64_t set, int hits) const {
  if (hits < kFewestIndexedHits + 2) return by_rank_[hits - kFewestIndexedHits][Rank(set)];
  if (hits == 5) {
    const uint32_t rank = Rank(set);
    if (((five_drawn_[rank / 64] >> (rank % 64)) & 1) == 0) return kNever;
  }
  const std::vector<SetDay>& drawn = drawn_[hits - kFewestIndexedHits - 2];
  const auto found = std::lower_bound(drawn.begin(), drawn.end(), SetDay{set, -kNever});
  return found != drawn.end() && found->first == set ? found->second : kNever;
}

bool DrawMasks::AnyHolds(uint64_t tip, int hits, double last_day) const {
  assert(hits >= kFewestIndexedHits && hits <= kWinningNumbers);
  assert(std::popcount(tip) == kWinningNumbers);
  if (by_rank_[0].empty()) return false;
  return AnySet(tip, hits, [&](uint64_t set) { return EarliestDay(set, hits) <= last_day; });
}
