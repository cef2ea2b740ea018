/*
 * Converts between point masks and lists of points, and gives binomial coefficients from a table
 * that is built once, on first use.
 */
#include "wheels/wheel.h"

#include <array>
#include <bit>

namespace wheels {
namespace {

// Pascal's triangle up to 64; every entry we use fits 64 bits.
const std::array<std::array<uint64_t, 65>, 65>& BinomialTable() {
  static const auto table = [] {
    std::array<std::array<uint64_t, 65>, 65> t{};
    for (int n = 0; n <= 64; ++n) {
      t[n][0] = 1;
      // Pascal's rule; for k == n the term t[n-1][k] is not used, so it adds 0. For example
      // t[4][2] = t[3][1] + t[3][2] = 3 + 3 = 6.
      for (int k = 1; k <= n; ++k) t[n][k] = t[n - 1][k - 1] + (k < n ? t[n - 1][k] : 0);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::vector<int> PointsOf(PointMask mask) {
  std::vector<int> points;
  // mask &= mask - 1 clears the lowest set bit, so 0b1010 gives {1, 3}.
  for (; mask != 0; mask &= mask - 1) points.push_back(std::countr_zero(mask));
  return points;
}

PointMask MaskOf(const std::vector<int>& points) {
  PointMask mask = 0;
  for (int p : points) mask |= PointMask{1} << p;
  return mask;
}

uint64_t Binomial(int n, int k) {
  // Any argument outside the table gives 0, including n above 64.
  if (k < 0 || n < 0 || k > n || n > 64) return 0;
  return BinomialTable()[n][k];
}

}  // namespace wheels
