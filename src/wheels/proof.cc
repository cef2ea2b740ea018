#include "wheels/proof.h"

#include <algorithm>
#include <vector>

namespace wheels {
namespace {

// The walk over the k-subsets. Frame d holds, for the prefix of d points, level L (0 to cap)
// as a bit set over the tips: the tips holding at least L points of the prefix. Level 0 is
// every tip, and the levels nest, so the best tip of a prefix is its highest non-empty level.
class PrefixWalk {
 public:
  PrefixWalk(std::span<const PointMask> tips, int points, int k, int cap)
      : points_(points),
        k_(k),
        cap_(cap),
        words_((tips.size() + 63) / 64),
        incidence_(static_cast<size_t>(points) * words_),
        frames_(static_cast<size_t>(k + 1) * (cap + 1) * words_) {
    for (size_t i = 0; i < tips.size(); ++i) {
      for (int p = 0; p < points; ++p) {
        if (tips[i] >> p & 1) incidence_[p * words_ + i / 64] |= uint64_t{1} << (i % 64);
      }
    }
    uint64_t* all = Level(0, 0);
    for (size_t i = 0; i < tips.size(); ++i) all[i / 64] |= uint64_t{1} << (i % 64);
  }

  HitProfile Run() {
    Visit(0, 0, 0);
    return profile_;
  }

 private:
  uint64_t* Level(int depth, int level) {
    return &frames_[(static_cast<size_t>(depth) * (cap_ + 1) + level) * words_];
  }
  const uint64_t* Incidence(int p) const { return &incidence_[p * words_]; }

  bool Meets(const uint64_t* set, const uint64_t* tips_of_point) const {
    uint64_t any = 0;
    for (size_t w = 0; w < words_; ++w) any |= set[w] & tips_of_point[w];
    return any != 0;
  }

  void Visit(int depth, int start, int best) {
    const int remaining = k_ - depth;
    const int last = points_ - remaining;
    const uint64_t* best_tips = Level(depth, best);
    if (remaining == 1) {
      // The last point only decides whether the best tips gain one more.
      for (int p = start; p <= last; ++p) ++profile_.count[best + Meets(best_tips, Incidence(p))];
      return;
    }
    for (int p = start; p <= last; ++p) {
      const uint64_t* inc = Incidence(p);
      const int next_best = best + Meets(best_tips, inc);
      if (next_best == cap_) {
        profile_.count[cap_] += Binomial(points_ - 1 - p, remaining - 1);
        continue;
      }
      for (int level = 1; level <= next_best; ++level) {
        const uint64_t* below = Level(depth, level - 1);
        uint64_t* out = Level(depth + 1, level);
        if (level <= best) {
          const uint64_t* same = Level(depth, level);
          for (size_t w = 0; w < words_; ++w) out[w] = same[w] | (below[w] & inc[w]);
        } else {
          for (size_t w = 0; w < words_; ++w) out[w] = below[w] & inc[w];
        }
      }
      std::copy_n(Level(depth, 0), words_, Level(depth + 1, 0));
      Visit(depth + 1, p + 1, next_best);
    }
  }

  const int points_;
  const int k_;
  const int cap_;
  const size_t words_;
  std::vector<uint64_t> incidence_;
  std::vector<uint64_t> frames_;
  HitProfile profile_;
};

}  // namespace

uint64_t HitProfile::Total() const {
  uint64_t total = 0;
  for (uint64_t c : count) total += c;
  return total;
}

HitProfile BestHits(std::span<const PointMask> tips, int points, int k, int cap) {
  HitProfile profile;
  if (k < 0 || k > points) return profile;
  cap = std::clamp(std::min(cap, k), 0, kTipSize);
  if (cap == 0 || tips.empty()) {
    profile.count[0] = Binomial(points, k);
    return profile;
  }
  return PrefixWalk(tips, points, k, cap).Run();
}

uint64_t CountCovered(std::span<const PointMask> tips, int points, Guarantee guarantee) {
  if (guarantee.t <= 0) return Binomial(points, guarantee.m);
  if (guarantee.t > guarantee.m) return 0;
  return BestHits(tips, points, guarantee.m, guarantee.t).count[guarantee.t];
}

bool Proves(std::span<const PointMask> tips, int points, Guarantee guarantee) {
  return CountCovered(tips, points, guarantee) == Binomial(points, guarantee.m);
}

}  // namespace wheels
