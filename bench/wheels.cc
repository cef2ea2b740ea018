// Wheels: for each case the size reached against the best known, the time to build and the
// time to prove, the times as ratios to the plain scan of the 163-tip-class wheel over all
// 13,983,816 six-subsets of 49 numbers, measured in the same run. Fails when a wheel is not
// proven, misses its size, or the proof is not at least four times faster than that scan.
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "wheels/proof.h"
#include "wheels/wheel_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The plain statement: every six-subset as a mask against every tip.
uint64_t PlainCount(const wheels::Wheel& wheel, wheels::Guarantee g) {
  uint64_t covered = 0;
  const uint64_t end = uint64_t{1} << wheel.points;
  for (uint64_t subset = (uint64_t{1} << g.m) - 1; subset < end;) {
    for (uint64_t tip : wheel.tips) {
      if (std::popcount(tip & subset) >= g.t) {
        ++covered;
        break;
      }
    }
    const uint64_t low = subset & -subset;
    const uint64_t ripple = subset + low;
    subset = ripple | (((subset ^ ripple) >> 2) / low);
  }
  return covered;
}

struct Case {
  int points, t, m;
  int best_known;
  int allowed;  // the size it must reach: the best known, or 10 % above it
};

}  // namespace

int main() {
  const Case cases[] = {
      {12, 3, 3, 15, 15}, {22, 3, 3, 77, 77}, {26, 3, 3, 130, 130}, {12, 5, 5, 132, 132},
      {22, 3, 6, 15, 16}, {27, 3, 4, 86, 94}, {49, 2, 6, 19, 20},   {49, 3, 6, 163, 179},
      {10, 4, 4, 20, 20}, {11, 5, 6, 22, 24}, {7, 6, 6, 7, 7},      {12, 6, 6, 924, 924},
  };
  bool ok = true;
  double baseline = 0;
  {
    const auto built =
        wheels::BuildWheel(49, {3, 6}, std::nullopt, Clock::now() + std::chrono::seconds(5));
    const Clock::time_point start = Clock::now();
    const uint64_t covered = PlainCount(built->wheel, {3, 6});
    baseline = SecondsSince(start);
    std::printf("baseline: plain scan of %zu tips over 49 numbers, 3 if 6: %.3f s (%s)\n",
                built->wheel.tips.size(), baseline,
                covered == wheels::Binomial(49, 6) ? "covers" : "does not cover");
  }
  std::printf("%-8s %-7s %6s %6s %7s %10s %8s %10s %8s\n", "numbers", "t if m", "tips", "best",
              "ratio", "build s", "/base", "prove s", "/base");
  for (const Case& c : cases) {
    Clock::time_point start = Clock::now();
    const auto built =
        wheels::BuildWheel(c.points, {c.t, c.m}, std::nullopt, start + std::chrono::seconds(5));
    const double build = SecondsSince(start);
    if (!built) {
      std::printf("%-8d %d if %d   no wheel\n", c.points, c.t, c.m);
      ok = false;
      continue;
    }
    start = Clock::now();
    const bool proven = wheels::Proves(built->wheel.tips, c.points, {c.t, c.m});
    const double prove = SecondsSince(start);
    const size_t tips = built->wheel.tips.size();
    std::printf("%-8d %d if %d  %6zu %6d %7.3f %10.3f %8.3f %10.4f %8.4f %s%s\n", c.points, c.t,
                c.m, tips, c.best_known, double(tips) / c.best_known, build, build / baseline,
                prove, prove / baseline, proven ? "proven" : "NOT PROVEN",
                int(tips) > c.allowed ? "  TOO LARGE" : "");
    ok = ok && proven && int(tips) <= c.allowed && prove * 4 <= baseline;
  }
  std::printf("%s\n", ok ? "all cases proven at their sizes" : "CHECK FAILED");
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
