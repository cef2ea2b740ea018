// Statistics of past draws, as plain data: the bars of one chart, in the order the generator
// reads them, with the left axis's range and the caption under the bottom axis. Nothing here
// draws; the chart form puts a statistic on its chart (chart_form.h).
#ifndef KUGELWERK_CHARTS_STATISTICS_H_
#define KUGELWERK_CHARTS_STATISTICS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "draws/draw_record.h"

// The draws a statistic looks at: those dated after `from` up to and including `to`. The
// number distribution alone includes `from` as well. A `from` after `to` holds no draw.
struct DateWindow {
  double from;
  double to;
};

enum class BarColours {
  kSeries,  // every bar in the series colour
  kPrimes,  // prime numbers red, every other number green
};

struct StatisticPoint {
  int x;
  int y;

  friend bool operator==(const StatisticPoint&, const StatisticPoint&) = default;
};

struct Statistic {
  // Ascending x, so value index k is points[k].
  std::vector<StatisticPoint> points;
  BarColours colours = BarColours::kSeries;
  // A fixed left axis runs from Minimum() to Maximum(); otherwise the axis scales itself.
  bool fixed_axis = true;
  // No caption: the chart keeps the one it has.
  std::optional<std::string> caption;

  // The smallest and the largest y; 0 when there are no points.
  int Minimum() const;
  int Maximum() const;
};

// 48 points: x = k + 1, y = the window's draws whose winning numbers hold k + 1 and k + 2.
Statistic NeighbourPairs(std::span<const DrawRecord> draws, DateWindow window);

// 47 points: x = k + 1, y = the window's draws whose winning numbers hold k + 1 to k + 3.
Statistic RunsOfThree(std::span<const DrawRecord> draws, DateWindow window);

// 49 points: how often each number was drawn, the additional number included; the start day
// belongs to the window.
Statistic NumberDistribution(std::span<const DrawRecord> draws, DateWindow window);

// 49 points: for each number, 1 + the window's draws since it last came (winning or additional
// number); N + 1 for a number that did not come in the window's N draws.
Statistic OutstandingNumbers(std::span<const DrawRecord> draws, DateWindow window);

// One point for every sum from the smallest to the largest cross sum of the window's draws:
// how many draws have that sum. No points for an empty window; the axis scales itself.
Statistic CrossSumDistribution(std::span<const DrawRecord> draws, DateWindow window);

// 49 points: how often each number occurs in the tips, given as the texts of their number
// cells. Throws std::invalid_argument for a text that is not a whole number.
Statistic TipDistribution(std::span<const std::string> number_texts);

#endif  // KUGELWERK_CHARTS_STATISTICS_H_
