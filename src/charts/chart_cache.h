// Finished charts shared by all sessions. A chart of the draws depends only on which chart it
// is, its window and the draw file, so whoever asks for the same chart second gets it without
// building it, and each variant's picture (its shape and pixel ratio) without drawing or
// encoding it. Bounded in bytes, the least recently used chart or picture going first; a new
// version of the draw file drops everything of the old one. Safe to use from any number of
// threads.
#ifndef KUGELWERK_CHARTS_CHART_CACHE_H_
#define KUGELWERK_CHARTS_CHART_CACHE_H_

#include <compare>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/bar_chart.h"
#include "chartkit/chart_variant.h"

// A chart as the page shows it, but for its pictures: the chart to draw them from, the key
// that names what it shows, its caption, its points as text, and whether the legend of red
// bars goes with it.
struct ChartPicture {
  std::shared_ptr<const chartkit::BarChart> chart;
  std::string key;
  std::string caption;
  std::vector<std::pair<std::string, std::string>> rows;
  bool red_bars = false;

  // What the chart holds in memory, about.
  std::size_t Bytes() const;
};

enum class ChartKind { kNumberDistribution, kCrossSums, kOutstandingNumbers, kPairs, kRunsOfThree };

struct ChartKey {
  ChartKind kind;
  double from;       // DatumVon, the start date
  double to;         // DatumBis, the evaluation date
  uint64_t history;  // the draw file's version (DrawSnapshot::version)

  auto operator<=>(const ChartKey&) const = default;
};

class ChartCache {
 public:
  explicit ChartCache(std::size_t capacity_bytes);

  // The chart of `key`, or nullptr.
  std::shared_ptr<const ChartPicture> Find(const ChartKey& key);
  // Keeps `picture` unless it alone is larger than the whole cache.
  void Insert(const ChartKey& key, std::shared_ptr<const ChartPicture> picture);
  // The same for the PNG of one variant of the chart of `key`.
  std::shared_ptr<const std::string> FindPng(const ChartKey& key, chartkit::ChartVariant variant);
  void InsertPng(const ChartKey& key, chartkit::ChartVariant variant,
                 std::shared_ptr<const std::string> png);

  std::size_t bytes() const;
  std::size_t size() const;

 private:
  // A chart (no variant) or one of its pictures.
  struct Slot {
    ChartKey chart;
    std::optional<chartkit::ChartVariant> variant;

    auto operator<=>(const Slot&) const = default;
  };
  struct Entry {
    Slot slot;
    std::shared_ptr<const ChartPicture> picture;
    std::shared_ptr<const std::string> png;
    std::size_t bytes;
  };

  // The entry of `slot`, now the most recently used, or nullptr.
  const Entry* Use(const Slot& slot);
  void Keep(Entry entry);
  // Drops everything when `history` is not the version seen last.
  void SeeHistory(uint64_t history);

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  uint64_t history_ = 0;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::map<Slot, std::list<Entry>::iterator> index_;
};

#endif  // KUGELWERK_CHARTS_CHART_CACHE_H_
