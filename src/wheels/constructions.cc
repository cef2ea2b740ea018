#include "wheels/constructions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <set>

namespace wheels {
namespace {

// The binary Golay code of length 23 is cyclic with generator polynomial
// x^11 + x^10 + x^6 + x^5 + x^4 + x^2 + 1; a parity bit extends it to length 24.
constexpr uint32_t kGolayGenerator = 0b110001110101;

std::vector<uint32_t> ExtendedBinaryGolayWords() {
  std::vector<uint32_t> words;
  for (uint32_t message = 0; message < (1u << 12); ++message) {
    uint32_t word = 0;
    for (int i = 0; i < 12; ++i) {
      if (message >> i & 1) word ^= kGolayGenerator << i;
    }
    if (std::popcount(word) % 2 == 1) word |= 1u << 23;
    words.push_back(word);
  }
  return words;
}

// The extended ternary Golay code as the span of [I | C] over GF(3), C the 6 x 6 conference
// matrix bordered around the Jacobsthal matrix of GF(5) (quadratic residues 1 and 4).
using TernaryWord = std::array<int, 12>;

std::vector<TernaryWord> TernaryGenerator() {
  auto chi = [](int a) {
    a = ((a % 5) + 5) % 5;
    if (a == 0) return 0;
    return (a == 1 || a == 4) ? 1 : 2;  // -1 is 2 in GF(3)
  };
  std::vector<TernaryWord> rows(6, TernaryWord{});
  for (int i = 0; i < 6; ++i) {
    rows[i][i] = 1;
    for (int j = 0; j < 6; ++j) {
      int c;
      if (i == 0 && j == 0)
        c = 0;
      else if (i == 0 || j == 0)
        c = 1;
      else
        c = chi(j - i);
      rows[i][6 + j] = c;
    }
  }
  return rows;
}

// GF(25) as a + b x over GF(5) with x^2 = 2 (2 is no square mod 5), an element stored as
// a + 5 b; the projective line adds the point 25, infinity.
constexpr int kFieldSize = 25;
constexpr int kInfinity = kFieldSize;

int FieldAdd(int u, int v) { return (u % 5 + v % 5) % 5 + 5 * ((u / 5 + v / 5) % 5); }

int FieldMultiply(int u, int v) {
  const int a = u % 5, b = u / 5, c = v % 5, d = v / 5;
  return (a * c + 2 * b * d) % 5 + 5 * ((a * d + b * c) % 5);
}

std::array<int, kFieldSize> FieldInverses() {
  std::array<int, kFieldSize> inverse{};
  for (int u = 1; u < kFieldSize; ++u) {
    for (int v = 1; v < kFieldSize; ++v) {
      if (FieldMultiply(u, v) == 1) inverse[u] = v;
    }
  }
  return inverse;
}

}  // namespace

Wheel FullWheel(int points) {
  Wheel wheel{.points = points, .tips = {}, .source = Source::kFullWheel};
  if (points < kTipSize || points > kMaxPoints) return wheel;
  // Gosper's hack walks the six-subsets in ascending order of their masks.
  const PointMask end = PointMask{1} << points;
  for (PointMask tip = (PointMask{1} << kTipSize) - 1; tip < end;) {
    wheel.tips.push_back(tip);
    const PointMask low = tip & -tip;
    const PointMask ripple = tip + low;
    tip = ripple | (((tip ^ ripple) >> 2) / low);
  }
  return wheel;
}

Wheel SteinerThreeSixTwentyTwo() {
  Wheel wheel{.points = 22, .tips = {}, .source = Source::kConstruction};
  constexpr uint32_t kFixed = (1u << 22) | (1u << 23);
  for (uint32_t word : ExtendedBinaryGolayWords()) {
    if (std::popcount(word) == 8 && (word & kFixed) == kFixed) wheel.tips.push_back(word & ~kFixed);
  }
  std::sort(wheel.tips.begin(), wheel.tips.end());
  return wheel;
}

Wheel SteinerThreeSixTwentySix() {
  const std::array<int, kFieldSize> inverse = FieldInverses();
  // z -> (a z + b) / (c z + d) with ad != bc, scaled so that c is 0 and d is 1, or c is 1.
  auto image = [&](int a, int b, int c, int d, int z) {
    if (z == kInfinity) return c == 0 ? kInfinity : FieldMultiply(a, inverse[c]);
    const int denominator = FieldAdd(FieldMultiply(c, z), d);
    if (denominator == 0) return kInfinity;
    return FieldMultiply(FieldAdd(FieldMultiply(a, z), b), inverse[denominator]);
  };
  constexpr int kBaseCircle[] = {0, 1, 2, 3, 4, kInfinity};  // GF(5) and infinity
  std::set<PointMask> circles;
  auto add_image = [&](int a, int b, int c, int d) {
    if (FieldMultiply(a, d) == FieldMultiply(b, c)) return;
    PointMask circle = 0;
    for (int z : kBaseCircle) circle |= PointMask{1} << image(a, b, c, d, z);
    circles.insert(circle);
  };
  for (int a = 0; a < kFieldSize; ++a) {
    for (int b = 0; b < kFieldSize; ++b) {
      add_image(a, b, 0, 1);
      for (int d = 0; d < kFieldSize; ++d) add_image(a, b, 1, d);
    }
  }
  return Wheel{
      .points = 26, .tips = {circles.begin(), circles.end()}, .source = Source::kConstruction};
}

Wheel SteinerFiveSixTwelve() {
  const std::vector<TernaryWord> rows = TernaryGenerator();
  std::set<PointMask> supports;
  int coefficients[6] = {};
  for (int message = 0; message < 729; ++message) {
    for (int i = 0, rest = message; i < 6; ++i, rest /= 3) coefficients[i] = rest % 3;
    PointMask support = 0;
    for (int j = 0; j < 12; ++j) {
      int sum = 0;
      for (int i = 0; i < 6; ++i) sum += coefficients[i] * rows[i][j];
      if (sum % 3 != 0) support |= PointMask{1} << j;
    }
    if (std::popcount(support) == kTipSize) supports.insert(support);
  }
  return Wheel{
      .points = 12, .tips = {supports.begin(), supports.end()}, .source = Source::kConstruction};
}

Wheel Unite(const std::vector<WheelPart>& parts) {
  Wheel united{.points = 0, .tips = {}, .source = Source::kConstruction};
  for (const WheelPart& part : parts) {
    for (PointMask tip : part.wheel.tips) united.tips.push_back(tip << united.points);
    united.points += part.wheel.points;
  }
  return united;
}

}  // namespace wheels
