/*
 * These methods size chart pictures and keep ChartCache as a most-recently-used list, with a map
 * from each slot to its list node, both guarded by one mutex. Lookups go through Use, which moves
 * a hit to the front, and insertions go through Keep, which adds at the front and evicts from the
 * back until the bytes fit. Both first call SeeHistory, which empties the cache whenever a key
 * carries a draw-file version other than the last one seen.
 */
#include "charts/chart_cache.h"

std::size_t ChartPicture::Bytes() const {
  // This counts string lengths, not their capacities or heap overhead, so it is an estimate.
  std::size_t bytes = sizeof *this + key.size() + caption.size();
  if (chart != nullptr) {
    bytes += sizeof *chart;
    for (const auto& series : chart->series()) {
      bytes += sizeof *series + series->points().size() * sizeof(chartkit::BarPoint);
    }
    bytes += chart->bottom_title().size();
  }
  for (const auto& [x, y] : rows) bytes += sizeof x + sizeof y + x.size() + y.size();
  return bytes;
}

ChartCache::ChartCache(std::size_t capacity_bytes) : capacity_(capacity_bytes) {}

std::shared_ptr<const ChartPicture> ChartCache::Find(const ChartKey& key) {
  std::lock_guard lock(mutex_);
  // The pointer is only valid under the lock; the shared_ptr is copied out before the lock is
  // released.
  const Entry* entry = Use({key, std::nullopt});
  return entry != nullptr ? entry->picture : nullptr;
}

void ChartCache::Insert(const ChartKey& key, std::shared_ptr<const ChartPicture> picture) {
  const std::size_t bytes = picture->Bytes();
  Keep({{key, std::nullopt}, std::move(picture), nullptr, bytes});
}

std::shared_ptr<const std::string> ChartCache::FindPng(const ChartKey& key,
                                                       chartkit::ChartVariant variant) {
  std::lock_guard lock(mutex_);
  const Entry* entry = Use({key, variant});
  return entry != nullptr ? entry->png : nullptr;
}

void ChartCache::InsertPng(const ChartKey& key, chartkit::ChartVariant variant,
                           std::shared_ptr<const std::string> png) {
  // A PNG counts as its entry, its string object and the string's length.
  const std::size_t bytes = sizeof(Entry) + sizeof(std::string) + png->size();
  Keep({{key, variant}, nullptr, std::move(png), bytes});
}

std::size_t ChartCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t ChartCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

const ChartCache::Entry* ChartCache::Use(const Slot& slot) {
  SeeHistory(slot.chart.history);
  const auto found = index_.find(slot);
  if (found == index_.end()) return nullptr;
  // `splice` moves the node without invalidating iterators, so the iterators stored in `index_`
  // stay valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  return &*found->second;
}

void ChartCache::Keep(Entry entry) {
  // This runs before locking, since `capacity_` is const. Because an entry kept here never exceeds
  // the capacity, the eviction loop below stops before it reaches the new front entry.
  if (entry.bytes > capacity_) return;
  std::lock_guard lock(mutex_);
  SeeHistory(entry.slot.chart.history);
  // Two sessions may have drawn the same chart at once; the first one stays.
  if (index_.contains(entry.slot)) return;
  bytes_ += entry.bytes;
  entries_.push_front(std::move(entry));
  // The slot is taken from the list's copy, because `entry` has been moved from.
  index_.emplace(entries_.front().slot, entries_.begin());
  while (bytes_ > capacity_) {
    bytes_ -= entries_.back().bytes;
    index_.erase(entries_.back().slot);
    entries_.pop_back();
  }
}

void ChartCache::SeeHistory(uint64_t history) {
  // Any change of version clears the cache, older as well as newer. A lookup with the previous
  // version after a newer one therefore empties the cache again.
  if (history == history_) return;
  history_ = history;
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}
