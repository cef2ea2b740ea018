// The hit balance of 48 tips over the whole demo history (every draw day from 1955 to 2026),
// with a known super number:
//   (a) ours: all tips at once per draw, bit-sliced over 64-bit words;
//   (b) the reference: every tip against every draw, hits counted pair by pair and the
//       result decided by the plain rules.
// Both must give the same counts. Prints the median times and the ratio b/a.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "balance/hit_balance.h"
#include "draws/demo_history.h"
#include "rtl/date_text.h"
#include "rtl/lcg.h"

namespace {

using Clock = std::chrono::steady_clock;

double MedianMilliseconds(int repetitions, const std::function<void()>& body) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = Clock::now();
    body();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::vector<SixNumbers> RandomTips(int count) {
  rtl::Lcg lcg(18);
  std::vector<SixNumbers> tips(count);
  for (SixNumbers& tip : tips) {
    uint64_t mask = 0;
    while (std::popcount(mask) < 6) mask |= uint64_t{1} << (1 + lcg.Next(49));
    for (int32_t& n : tip) {
      n = std::countr_zero(mask);
      mask &= mask - 1;
    }
  }
  return tips;
}

}  // namespace

int main() {
  const std::vector<DrawRecord> history = MakeDemoHistory(*rtl::ParseDate("12.12.2026"), 1955);
  const std::vector<SixNumbers> tips = RandomTips(48);
  std::vector<uint64_t> masks;
  for (const SixNumbers& tip : tips) masks.push_back(NumberMask(tip));
  const BalanceWindow window{0, 1e6};
  const std::optional<int> super_number = 7;

  HitBalance ours;
  const double a = MedianMilliseconds(
      101, [&] { ours = ComputeHitBalance(history, window, masks, super_number); });
  std::vector<std::array<int32_t, kResults>> reference(tips.size());
  const double b = MedianMilliseconds(11, [&] {
    for (std::size_t t = 0; t < tips.size(); ++t) {
      reference[t] = {};
      for (const DrawRecord& draw : history) {
        if (const auto result = ResultOf(draw, tips[t], super_number)) {
          ++reference[t][static_cast<int>(*result)];
        }
      }
    }
  });
  bool same = true;
  for (std::size_t t = 0; t < tips.size(); ++t) same = same && ours.tips[t].results == reference[t];
  std::printf("hit balance, %zu tips over %d draws, same counts: %s\n", tips.size(), ours.draws,
              same ? "yes" : "NO");
  std::printf("  (a) ours %.4f ms   (b) pair by pair %.3f ms   b/a %.0f\n", a, b, b / a);
  return same ? 0 : 1;
}
