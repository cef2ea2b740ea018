#include "wheels/cover_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace wheels {
namespace {

constexpr uint64_t kMaxSubsets = 4'000'000;
constexpr uint64_t kMaxSubsetsPerMove = 40'000;

// Calls f(mask) for every r-subset of points[0..n) joined with `base`.
template <typename F>
void ForEachSubset(const int* points, int n, int r, PointMask base, F&& f) {
  if (r == 0) {
    f(base);
    return;
  }
  for (int i = 0; i + r <= n; ++i) {
    ForEachSubset(points + i + 1, n - i - 1, r - 1, base | PointMask{1} << points[i], f);
  }
}

class Annealer {
 public:
  Annealer(int points, Guarantee guarantee, uint64_t seed)
      : v_(points),
        t_(guarantee.t),
        m_(guarantee.m),
        random_(seed),
        count_(Binomial(points, guarantee.m), 0),
        slot_(count_.size(), -1) {
    for (int p = 0; p < kMaxPoints; ++p) {
      for (int i = 0; i <= kTipSize; ++i) binomial_[p][i] = static_cast<uint32_t>(Binomial(p, i));
    }
    for (uint32_t rank = 0; rank < count_.size(); ++rank) Uncover(rank);
  }

  int Cost() const { return static_cast<int>(uncovered_.size()); }
  const std::vector<PointMask>& tips() const { return tips_; }

  void Add(PointMask tip) {
    tips_.push_back(tip);
    ForEachCoveredBy(tip, [&](uint32_t rank) { Increment(rank); });
  }

  // Drops the tip that alone covers the fewest subsets.
  void RemoveWeakest() {
    size_t weakest = 0;
    int fewest = -1;
    for (size_t i = 0; i < tips_.size(); ++i) {
      int alone = 0;
      ForEachCoveredBy(tips_[i], [&](uint32_t rank) { alone += count_[rank] == 1; });
      if (fewest < 0 || alone < fewest) {
        fewest = alone;
        weakest = i;
      }
    }
    ForEachCoveredBy(tips_[weakest], [&](uint32_t rank) { Decrement(rank); });
    tips_[weakest] = tips_.back();
    tips_.pop_back();
  }

  // A tip holding t points of a random uncovered subset, until every subset is covered.
  void CoverGreedily() {
    while (Cost() > 0) {
      const PointMask subset = Unrank(uncovered_[Below(uncovered_.size())]);
      std::vector<int> inside = PointsOf(subset);
      std::vector<int> outside = PointsOf(~subset & All());
      std::shuffle(inside.begin(), inside.end(), random_);
      std::shuffle(outside.begin(), outside.end(), random_);
      PointMask tip = 0;
      for (int i = 0; i < std::min(m_, kTipSize); ++i) tip |= PointMask{1} << inside[i];
      for (int i = 0; std::popcount(tip) < kTipSize; ++i) tip |= PointMask{1} << outside[i];
      Add(tip);
    }
  }

  // Anneals until the cost is 0 or the deadline; keeps the best tips seen in `best`.
  void Anneal(Deadline deadline, std::vector<PointMask>* best, int* best_cost) {
    for (uint64_t step = 0; Cost() > 0; ++step) {
      if (step % 128 == 0 && std::chrono::steady_clock::now() >= deadline) return;
      const PointMask subset = Unrank(uncovered_[Below(uncovered_.size())]);
      // The best of a few moves that cover the subset.
      size_t which = 0;
      int out = 0, in = 0, delta = 0;
      for (int candidate = 0; candidate < kCandidates; ++candidate) {
        const size_t w = NearestTip(subset);
        const PointMask tip = tips_[w];
        const int o = Pick(tip & ~subset);
        const int i = Pick(subset & ~tip);
        const int d = Delta(tip, o, i);
        if (candidate == 0 || d < delta) {
          which = w;
          out = o;
          in = i;
          delta = d;
        }
      }
      if (delta <= 0 || Uniform() < std::exp(-delta / kTemperature)) {
        Move(which, out, in);
        if (Cost() < *best_cost) {
          *best_cost = Cost();
          *best = tips_;
        }
      }
    }
  }

 private:
  // A constant temperature did better than cooling schedules in our trials: the search is
  // cut off by the request's time, not by a schedule's end. A few candidates per step steer
  // it towards moves that cover without uncovering much.
  static constexpr double kTemperature = 0.5;
  static constexpr int kCandidates = 8;

  PointMask All() const { return (PointMask{1} << v_) - 1; }
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  // A random tip among those meeting the subset in the most points: moving one of its
  // points into the subset covers the subset when those are t-1.
  size_t NearestTip(PointMask subset) {
    int most = -1;
    size_t chosen = 0;
    int ties = 0;
    for (size_t i = 0; i < tips_.size(); ++i) {
      const int meet = std::popcount(tips_[i] & subset);
      if (meet > most) {
        most = meet;
        chosen = i;
        ties = 1;
      } else if (meet == most && Below(++ties) == 0) {
        chosen = i;
      }
    }
    return chosen;
  }

  // A random point of the mask.
  int Pick(PointMask mask) {
    for (size_t skip = Below(std::popcount(mask)); skip > 0; --skip) mask &= mask - 1;
    return std::countr_zero(mask);
  }

  // The points of a mask into `points`; returns how many.
  static int Spread(PointMask mask, int* points) {
    int n = 0;
    for (; mask != 0; mask &= mask - 1) points[n++] = std::countr_zero(mask);
    return n;
  }

  // Colex rank of an m-subset.
  uint32_t Rank(PointMask subset) const {
    uint32_t rank = 0;
    for (int i = 1; subset != 0; subset &= subset - 1, ++i) {
      rank += binomial_[std::countr_zero(subset)][i];
    }
    return rank;
  }
  PointMask Unrank(uint64_t rank) const {
    PointMask subset = 0;
    int p = v_;
    for (int i = m_; i >= 1; --i) {
      do --p;
      while (Binomial(p, i) > rank);
      rank -= Binomial(p, i);
      subset |= PointMask{1} << p;
    }
    return subset;
  }

  void Uncover(uint32_t rank) {
    slot_[rank] = static_cast<int32_t>(uncovered_.size());
    uncovered_.push_back(rank);
  }
  void Increment(uint32_t rank) {
    if (count_[rank]++ == 0) {
      const int32_t slot = slot_[rank];
      slot_[uncovered_.back()] = slot;
      uncovered_[slot] = uncovered_.back();
      uncovered_.pop_back();
      slot_[rank] = -1;
    }
  }
  void Decrement(uint32_t rank) {
    if (--count_[rank] == 0) Uncover(rank);
  }

  // Every m-subset meeting the tip in t points or more.
  template <typename F>
  void ForEachCoveredBy(PointMask tip, F&& f) {
    const std::vector<int> inside = PointsOf(tip);
    const std::vector<int> outside = PointsOf(~tip & All());
    for (int j = t_; j <= std::min(m_, kTipSize); ++j) {
      ForEachSubset(inside.data(), kTipSize, j, 0, [&](PointMask part) {
        ForEachSubset(outside.data(), static_cast<int>(outside.size()), m_ - j, part,
                      [&](PointMask subset) { f(Rank(subset)); });
      });
    }
  }

  // The subsets whose meeting with the tip crosses t when `out` leaves it and `in` joins:
  // t-1 points of the rest of the tip, m-t points outside tip and `in`, and one of the two.
  template <typename Lost, typename Gained>
  void ForEachCrossing(PointMask tip, int out, int in, Lost&& lost, Gained&& gained) {
    const PointMask rest = tip & ~(PointMask{1} << out);
    int kept[kMaxPoints];
    int outside[kMaxPoints];
    Spread(rest, kept);
    const int outside_count = Spread(~tip & ~(PointMask{1} << in) & All(), outside);
    ForEachSubset(kept, kTipSize - 1, t_ - 1, 0, [&](PointMask part) {
      ForEachSubset(outside, outside_count, m_ - t_, part, [&](PointMask subset) {
        lost(Rank(subset | PointMask{1} << out));
        gained(Rank(subset | PointMask{1} << in));
      });
    });
  }

  int Delta(PointMask tip, int out, int in) {
    int delta = 0;
    auto lost = [&](uint32_t rank) { delta += count_[rank] == 1; };
    auto gained = [&](uint32_t rank) { delta -= count_[rank] == 0; };
    ForEachCrossing(tip, out, in, lost, gained);
    return delta;
  }

  void Move(size_t which, int out, int in) {
    auto lost = [&](uint32_t rank) { Decrement(rank); };
    auto gained = [&](uint32_t rank) { Increment(rank); };
    ForEachCrossing(tips_[which], out, in, lost, gained);
    tips_[which] = (tips_[which] & ~(PointMask{1} << out)) | PointMask{1} << in;
  }

  const int v_;
  const int t_;
  const int m_;
  std::mt19937_64 random_;
  uint32_t binomial_[kMaxPoints][kTipSize + 1];  // for ranks in the inner loop
  std::vector<uint16_t> count_;                  // tips meeting each m-subset in t points or more
  std::vector<int32_t> slot_;                    // its place in uncovered_, or -1
  std::vector<uint32_t> uncovered_;
  std::vector<PointMask> tips_;
};

}  // namespace

bool Searchable(int points, Guarantee guarantee) {
  if (points < kTipSize || points > kMaxPoints) return false;
  if (guarantee.t < 1 || guarantee.t > guarantee.m || guarantee.m > kTipSize) return false;
  if (guarantee.m > points) return false;
  const uint64_t per_move = Binomial(kTipSize - 1, guarantee.t - 1) *
                            Binomial(points - kTipSize - 1, guarantee.m - guarantee.t);
  return Binomial(points, guarantee.m) <= kMaxSubsets && per_move <= kMaxSubsetsPerMove;
}

std::optional<Wheel> SearchFewestTips(int points, Guarantee guarantee, const Wheel* start,
                                      Deadline deadline, uint64_t seed) {
  if (!Searchable(points, guarantee)) return std::nullopt;
  Annealer annealer(points, guarantee, seed);
  if (start != nullptr && start->points == points) {
    for (PointMask tip : start->tips) annealer.Add(tip);
  }
  annealer.CoverGreedily();
  Wheel best{.points = points, .tips = annealer.tips(), .source = Source::kSearch};
  while (std::chrono::steady_clock::now() < deadline && annealer.tips().size() > 1) {
    annealer.RemoveWeakest();
    std::vector<PointMask> unused;
    int unused_cost = annealer.Cost() + 1;
    annealer.Anneal(deadline, &unused, &unused_cost);
    if (annealer.Cost() > 0) break;
    best.tips = annealer.tips();
  }
  return best;
}

std::optional<Wheel> SearchMostCoverage(int points, Guarantee guarantee, int tips,
                                        const Wheel* start, Deadline deadline, uint64_t seed) {
  if (!Searchable(points, guarantee) || tips < 1) return std::nullopt;
  Annealer annealer(points, guarantee, seed);
  if (start != nullptr && start->points == points) {
    for (size_t i = 0; i < start->tips.size() && static_cast<int>(i) < tips; ++i) {
      annealer.Add(start->tips[i]);
    }
  }
  std::mt19937_64 random(seed);
  while (static_cast<int>(annealer.tips().size()) < tips) {
    std::vector<int> order(points);
    for (int p = 0; p < points; ++p) order[p] = p;
    std::shuffle(order.begin(), order.end(), random);
    order.resize(kTipSize);
    annealer.Add(MaskOf(order));
  }
  std::vector<PointMask> best = annealer.tips();
  int best_cost = annealer.Cost();
  annealer.Anneal(deadline, &best, &best_cost);
  return Wheel{.points = points, .tips = best, .source = Source::kSearch};
}

}  // namespace wheels
