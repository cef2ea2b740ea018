#include "charts/statistics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>

#include "evaluation/hit_count.h"
#include "rtl/rounding.h"
#include "rtl/whole_number.h"

namespace {

constexpr int kHighestNumber = 49;
// Six different numbers from 1 to 49 add up to 279 at most.
constexpr int kHighestCrossSum = 279;

bool InWindow(const DrawRecord& draw, DateWindow window) {
  return draw.Datum > window.from && draw.Datum <= window.to;
}

bool InWindowFromStartDay(const DrawRecord& draw, DateWindow window) {
  return draw.Datum >= window.from && draw.Datum <= window.to;
}

int CrossSum(const DrawRecord& draw) {
  int sum = 0;
  for (int i = 0; i < 6; ++i) sum += draw.Zahlen[i];
  return sum;
}

// The whole average, an exact half going to the even neighbour.
std::string RoundedAverage(int64_t sum, int count) {
  return std::to_string(static_cast<int64_t>(rtl::RoundHalfEven(static_cast<double>(sum) / count)));
}

// How often each byte value occurs among a draw's six winning numbers.
using ValueCounts = std::array<int, 256>;

ValueCounts WinningNumberCounts(const DrawRecord& draw) {
  ValueCounts counts{};
  for (int i = 0; i < 6; ++i) ++counts[draw.Zahlen[i]];
  return counts;
}

// The hits the form's check finds for the group first, first + 1, ... of `size` numbers with
// "0" in the other places of the tip: every place is compared with every winning number, so a
// 0 in the record counts once for each "0" place and a repeated number once for each repeat.
// Records of six different numbers from 1 to 49 give just the number of the group's members
// drawn.
int GroupHits(const ValueCounts& counts, int first, int size) {
  int hits = (6 - size) * counts[0];
  for (int n = first; n < first + size; ++n) hits += counts[n];
  return hits;
}

struct GroupCounts {
  std::vector<int> per_group;  // index i - 1 for the group starting at i
  int draws = 0;
  int total = 0;
};

// The groups of `size` neighbouring numbers that a draw of six distinct numbers from 1 to 49
// holds, by the first number of each: bit n is set when n to n + size - 1 were all drawn.
uint64_t GroupStarts(uint64_t mask, int size) {
  uint64_t starts = mask;
  for (int shift = 1; shift < size; ++shift) starts &= mask >> shift;
  return starts;
}

// For each run of `size` neighbouring numbers, the window's draws in which the form's check
// finds all of them. A record of six distinct numbers from 1 to 49 is answered from its mask,
// which gives what the check's place-by-place count gives for it; any other record takes that
// count itself.
GroupCounts CountNeighbourGroups(std::span<const DrawRecord> draws, DateWindow window, int size) {
  GroupCounts result;
  const int groups = kHighestNumber + 1 - size;
  result.per_group.assign(groups, 0);
  for (const DrawRecord& draw : draws) {
    if (!InWindow(draw, window)) continue;
    ++result.draws;
    const PreparedNumbers numbers(WinningNumbers(draw));
    if (numbers.regular()) {
      for (uint64_t starts = GroupStarts(numbers.mask(), size); starts != 0; starts &= starts - 1) {
        ++result.per_group[std::countr_zero(starts) - 1];
        ++result.total;
      }
      continue;
    }
    const ValueCounts counts = WinningNumberCounts(draw);
    for (int first = 1; first <= groups; ++first) {
      if (GroupHits(counts, first, size) == size) {
        ++result.per_group[first - 1];
        ++result.total;
      }
    }
  }
  return result;
}

// The points (n, counts[n]) for n from 1 to 49.
std::vector<StatisticPoint> NumberPoints(const std::array<int, kHighestNumber + 1>& counts) {
  std::vector<StatisticPoint> points;
  for (int n = 1; n <= kHighestNumber; ++n) points.push_back({n, counts[n]});
  return points;
}

std::vector<StatisticPoint> GroupPoints(const GroupCounts& groups) {
  std::vector<StatisticPoint> points;
  for (size_t i = 0; i < groups.per_group.size(); ++i) {
    points.push_back({static_cast<int>(i) + 1, groups.per_group[i]});
  }
  return points;
}

}  // namespace

int Statistic::Minimum() const {
  if (points.empty()) return 0;
  return std::min_element(points.begin(), points.end(),
                          [](const auto& a, const auto& b) { return a.y < b.y; })
      ->y;
}

int Statistic::Maximum() const {
  if (points.empty()) return 0;
  return std::max_element(points.begin(), points.end(),
                          [](const auto& a, const auto& b) { return a.y < b.y; })
      ->y;
}

Statistic NeighbourPairs(std::span<const DrawRecord> draws, DateWindow window) {
  const GroupCounts pairs = CountNeighbourGroups(draws, window, 2);
  Statistic statistic;
  statistic.points = GroupPoints(pairs);
  statistic.caption = "Ziehungen: " + std::to_string(pairs.draws) +
                      "     Anzahl der Paare: " + std::to_string(pairs.total);
  return statistic;
}

Statistic RunsOfThree(std::span<const DrawRecord> draws, DateWindow window) {
  const GroupCounts runs = CountNeighbourGroups(draws, window, 3);
  Statistic statistic;
  statistic.points = GroupPoints(runs);
  // The run 5-6-7 stands as the example of how to read the bars.
  const std::string example = std::to_string(statistic.points[4].y);
  statistic.caption = "Bei " + std::to_string(runs.draws) + " Ziehungen wurden " +
                      std::to_string(runs.total) +
                      " Dreier gefunden! Häufigkeit = 1.Zahl des Dreiers (" + example + " x 5 => " +
                      example + " x 5-6-7)";
  return statistic;
}

Statistic NumberDistribution(std::span<const DrawRecord> draws, DateWindow window) {
  std::array<int, kHighestNumber + 1> counts{};
  int count = 0;
  int64_t cross_sums = 0;
  for (const DrawRecord& draw : draws) {
    if (!InWindowFromStartDay(draw, window)) continue;
    // A 0 as additional number (draws without one) lands in counts[0], which is not shown; a
    // value above 49 has no counter and is left out.
    for (int i = 0; i < 7; ++i) {
      if (draw.Zahlen[i] <= kHighestNumber) ++counts[draw.Zahlen[i]];
    }
    cross_sums += CrossSum(draw);
    ++count;
  }
  Statistic statistic;
  statistic.points = NumberPoints(counts);
  statistic.colours = BarColours::kPrimes;
  if (count > 0) {
    statistic.caption = "Ziehungsverteilung     Ziehungen: " + std::to_string(count) +
                        "    Quersumme: " + RoundedAverage(cross_sums, count);
  }
  return statistic;
}

Statistic OutstandingNumbers(std::span<const DrawRecord> draws, DateWindow window) {
  // A number's bar is 1 in the draw it was drawn in and one more in each draw after it, or
  // one more than the window's draws when it was not drawn: counted from the last draw that
  // held it. Every generation asks for it, so it is counted from the newest draw back: once
  // each number has been seen, the older draws of a window years long change nothing.
  std::array<int, kHighestNumber + 1> counts{};
  int draws_back = 0;
  int numbers_seen = 0;
  for (auto draw = draws.rbegin(); draw != draws.rend() && numbers_seen < kHighestNumber; ++draw) {
    if (!InWindow(*draw, window)) continue;
    ++draws_back;
    for (int i = 0; i < 7; ++i) {
      const uint8_t number = draw->Zahlen[i];
      if (number > kHighestNumber || counts[number] != 0) continue;
      counts[number] = draws_back;
      if (number != 0) ++numbers_seen;
    }
  }
  if (numbers_seen < kHighestNumber) {
    // Some number was never drawn in the window, which was then read to its first draw.
    for (int& waiting : counts) {
      if (waiting == 0) waiting = draws_back + 1;
    }
  }
  Statistic statistic;
  statistic.points = NumberPoints(counts);
  statistic.colours = BarColours::kPrimes;
  statistic.caption = "Ausstehende Zahlen";
  return statistic;
}

Statistic CrossSumDistribution(std::span<const DrawRecord> draws, DateWindow window) {
  std::array<int, kHighestCrossSum + 1> counts{};
  int smallest = kHighestCrossSum + 1;
  int largest = -1;
  int count = 0;
  int64_t cross_sums = 0;
  for (const DrawRecord& draw : draws) {
    if (!InWindow(draw, window)) continue;
    const int sum = CrossSum(draw);
    // A sum above the table comes only from a record that is not six different numbers from
    // 1 to 49: it counts into the draws and the average, but has no bar.
    if (sum <= kHighestCrossSum) {
      ++counts[sum];
      smallest = std::min(smallest, sum);
      largest = std::max(largest, sum);
    }
    cross_sums += sum;
    ++count;
  }
  Statistic statistic;
  statistic.fixed_axis = false;
  for (int sum = smallest; sum <= largest; ++sum) statistic.points.push_back({sum, counts[sum]});
  if (count > 0) {
    statistic.caption = "Quersummenverteilung      Ziehungen: " + std::to_string(count) +
                        "    Quersumme: " + RoundedAverage(cross_sums, count);
  }
  return statistic;
}

Statistic TipDistribution(std::span<const std::string> number_texts) {
  std::array<int, kHighestNumber + 1> counts{};
  for (const std::string& text : number_texts) {
    const int32_t number = rtl::StrToInt(text);
    // The tips hold numbers from 1 to 49; anything else has no counter and is left out.
    if (number >= 0 && number <= kHighestNumber) ++counts[number];
  }
  Statistic statistic;
  statistic.points = NumberPoints(counts);
  statistic.colours = BarColours::kPrimes;
  statistic.caption = "Zahlenverteilung der Tippes";
  return statistic;
}
