// Finished chart pictures shared by all sessions. A chart of the draws depends only on which
// chart it is, its window and the draw file, so whoever asks for the same chart second gets
// the picture without drawing or encoding it. Bounded in bytes, the least recently used
// picture going first; a new version of the draw file drops every picture of the old one.
// Safe to use from any number of threads.
#ifndef KUGELWERK_CHARTS_CHART_CACHE_H_
#define KUGELWERK_CHARTS_CHART_CACHE_H_

#include <compare>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A chart as the page shows it: the PNG, its size, its caption, its points as text, and
// whether the legend of red bars goes with it.
struct ChartPicture {
  std::string png;
  int width = 0;
  int height = 0;
  std::string caption;
  std::vector<std::pair<std::string, std::string>> rows;
  bool red_bars = false;

  // What the picture holds in memory, about.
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

  // The picture of `key`, or nullptr.
  std::shared_ptr<const ChartPicture> Find(const ChartKey& key);
  // Keeps `picture` unless it alone is larger than the whole cache.
  void Insert(const ChartKey& key, std::shared_ptr<const ChartPicture> picture);

  std::size_t bytes() const;
  std::size_t size() const;

 private:
  using Entry = std::pair<ChartKey, std::shared_ptr<const ChartPicture>>;
  // Drops everything when `history` is not the version seen last.
  void SeeHistory(uint64_t history);

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  uint64_t history_ = 0;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::map<ChartKey, std::list<Entry>::iterator> index_;
};

#endif  // KUGELWERK_CHARTS_CHART_CACHE_H_
