#include "wheels/wheel_builder.h"

#include <algorithm>
#include <vector>

#include "wheels/constructions.h"
#include "wheels/known_designs.h"
#include "wheels/proof.h"
#include "wheels/wheel_request.h"

namespace wheels {
namespace {

// The official full wheels (Vollsysteme) go up to 12 numbers (924 tips).
constexpr int kMaxFullWheel = 12;
// The search's share of a request: a player waits for the answer.
constexpr auto kSearchSlice = std::chrono::milliseconds(500);
// Parts of a union small enough to search for on the spot.
constexpr uint64_t kSmallPartSubsets = 3000;
constexpr auto kPartSearch = std::chrono::milliseconds(30);

// A wheel for (t', m') keeps t if m whenever t <= t' and m >= m'.
bool Serves(Guarantee made, Guarantee asked) { return asked.t <= made.t && asked.m >= made.m; }

void KeepSmaller(std::optional<Wheel>& best, Wheel candidate) {
  if (candidate.tips.empty()) return;
  if (!best || candidate.tips.size() < best->tips.size()) best = std::move(candidate);
}

// Without unions: the full wheel, the table and the Steiner systems.
std::optional<Wheel> DirectWheel(int points, Guarantee guarantee) {
  std::optional<Wheel> best;
  if (points <= kMaxFullWheel && points >= kTipSize) KeepSmaller(best, FullWheel(points));
  for (const KnownDesign& design : KnownDesigns()) {
    if (design.points == points && Serves(design.guarantee, guarantee)) {
      KeepSmaller(best, WheelOf(design));
    }
  }
  if (points == 22 && Serves({3, 3}, guarantee)) KeepSmaller(best, SteinerThreeSixTwentyTwo());
  if (points == 26 && Serves({3, 3}, guarantee)) KeepSmaller(best, SteinerThreeSixTwentySix());
  if (points == 12 && Serves({5, 5}, guarantee)) KeepSmaller(best, SteinerFiveSixTwelve());
  return best;
}

// A part of k equal parts: direct, or searched briefly when it is small.
std::optional<Wheel> PartWheel(int points, Guarantee guarantee) {
  std::optional<Wheel> best = DirectWheel(points, guarantee);
  if (Searchable(points, guarantee) && Binomial(points, guarantee.m) <= kSmallPartSubsets) {
    const Deadline until = std::chrono::steady_clock::now() + kPartSearch;
    if (auto found = SearchFewestTips(points, guarantee, best ? &*best : nullptr, until, points)) {
      KeepSmaller(best, std::move(*found));
    }
  }
  return best;
}

Wheel United(std::vector<WheelPart> parts) {
  Wheel united = Unite(parts);
  united.source = Source::kConstruction;
  return united;
}

// Two parts with m1 + m2 = m + 1: any m numbers put m1 into the first or m2 into the second.
void TryTwoParts(int points, Guarantee guarantee, std::optional<Wheel>& best) {
  for (int m1 = guarantee.t; m1 <= guarantee.m + 1 - guarantee.t; ++m1) {
    const int m2 = guarantee.m + 1 - m1;
    for (int v1 = kTipSize; v1 <= points - kTipSize; ++v1) {
      std::optional<Wheel> first = DirectWheel(v1, {guarantee.t, m1});
      if (!first) continue;
      std::optional<Wheel> second = DirectWheel(points - v1, {guarantee.t, m2});
      if (!second) continue;
      KeepSmaller(best, United({{std::move(*first), m1}, {std::move(*second), m2}}));
    }
  }
}

// k parts of t if t each, k (t - 1) = m - 1, sizes as equal as can be.
void TryEqualParts(int points, Guarantee guarantee, std::optional<Wheel>& best) {
  if (guarantee.t < 2 || (guarantee.m - 1) % (guarantee.t - 1) != 0) return;
  const int k = (guarantee.m - 1) / (guarantee.t - 1);
  if (k < 2 || points / k < kTipSize) return;
  std::vector<WheelPart> parts;
  for (int i = 0; i < k; ++i) {
    const int size = points / k + (i < points % k ? 1 : 0);
    std::optional<Wheel> part = PartWheel(size, {guarantee.t, guarantee.t});
    if (!part) return;
    parts.push_back({std::move(*part), guarantee.t});
  }
  KeepSmaller(best, United(std::move(parts)));
}

BuiltWheel Proven(Wheel wheel, Guarantee guarantee) {
  BuiltWheel built;
  built.covered = CountCovered(wheel.tips, wheel.points, guarantee);
  built.subsets = Binomial(wheel.points, guarantee.m);
  built.wheel = std::move(wheel);
  return built;
}

// Whether a design in the table or a Steiner system answers exactly this case: the search
// would not beat it.
bool HasBestKnown(int points, Guarantee guarantee) {
  if ((points == 22 && guarantee == Guarantee{3, 3}) ||
      (points == 26 && guarantee == Guarantee{3, 3}) ||
      (points == 12 && guarantee == Guarantee{5, 5})) {
    return true;
  }
  if (points <= kMaxFullWheel && guarantee == Guarantee{kTipSize, kTipSize}) return true;
  return std::any_of(KnownDesigns().begin(), KnownDesigns().end(), [&](const KnownDesign& d) {
    return d.points == points && d.guarantee == guarantee;
  });
}

// No wheel has fewer tips than the m-subsets over the most that one tip can cover.
uint64_t FewestPossibleTips(int points, Guarantee guarantee) {
  uint64_t per_tip = 0;
  for (int j = guarantee.t; j <= std::min(guarantee.m, kTipSize); ++j) {
    per_tip += Binomial(kTipSize, j) * Binomial(points - kTipSize, guarantee.m - j);
  }
  if (per_tip == 0) return UINT64_MAX;
  return (Binomial(points, guarantee.m) + per_tip - 1) / per_tip;
}

uint64_t SeedOf(int points, Guarantee guarantee) {
  return uint64_t(points) * 100 + guarantee.t * 10 + guarantee.m;
}

}  // namespace

std::optional<Wheel> ReadyWheel(int points, Guarantee guarantee) {
  std::optional<Wheel> best = DirectWheel(points, guarantee);
  TryTwoParts(points, guarantee, best);
  TryEqualParts(points, guarantee, best);
  return best;
}

std::optional<BuiltWheel> BuildWheel(int points, Guarantee guarantee, std::optional<int> budget,
                                     Deadline deadline) {
  if (!budget && FewestPossibleTips(points, guarantee) > kMaxWheelTips) return std::nullopt;
  std::optional<Wheel> best = ReadyWheel(points, guarantee);
  if (budget && best && int(best->tips.size()) <= *budget)
    return Proven(std::move(*best), guarantee);
  const Deadline search_until = std::min(deadline, std::chrono::steady_clock::now() + kSearchSlice);
  const uint64_t seed = SeedOf(points, guarantee);
  if (!budget) {
    if (!HasBestKnown(points, guarantee)) {
      if (auto found =
              SearchFewestTips(points, guarantee, best ? &*best : nullptr, search_until, seed)) {
        KeepSmaller(best, std::move(*found));
      }
    }
    if (!best || best->tips.size() > kMaxWheelTips) return std::nullopt;
    return Proven(std::move(*best), guarantee);
  }
  // Fewer tips than a full cover needs: the most coverage for the budget.
  if (auto found = SearchMostCoverage(points, guarantee, *budget, best ? &*best : nullptr,
                                      search_until, seed)) {
    return Proven(std::move(*found), guarantee);
  }
  if (!best) return std::nullopt;
  best->tips.resize(*budget);
  return Proven(std::move(*best), guarantee);
}

std::string SourceText(Source source) {
  switch (source) {
    case Source::kFullWheel:
      return "Vollsystem";
    case Source::kKnownDesign:
      return "Systemtabelle";
    case Source::kConstruction:
      return "Konstruktion";
    case Source::kSearch:
      return "Suche";
  }
  return "Suche";
}

}  // namespace wheels
