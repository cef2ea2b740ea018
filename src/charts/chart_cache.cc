#include "charts/chart_cache.h"

std::size_t ChartPicture::Bytes() const {
  std::size_t bytes = sizeof *this + png.size() + caption.size();
  for (const auto& [x, y] : rows) bytes += sizeof x + sizeof y + x.size() + y.size();
  return bytes;
}

ChartCache::ChartCache(std::size_t capacity_bytes) : capacity_(capacity_bytes) {}

std::shared_ptr<const ChartPicture> ChartCache::Find(const ChartKey& key) {
  std::lock_guard lock(mutex_);
  SeeHistory(key.history);
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->second;
}

void ChartCache::Insert(const ChartKey& key, std::shared_ptr<const ChartPicture> picture) {
  const std::size_t size = picture->Bytes();
  if (size > capacity_) return;
  std::lock_guard lock(mutex_);
  SeeHistory(key.history);
  // Two sessions may have drawn the same chart at once; the first one stays.
  if (index_.contains(key)) return;
  entries_.emplace_front(key, std::move(picture));
  index_.emplace(key, entries_.begin());
  bytes_ += size;
  while (bytes_ > capacity_) {
    bytes_ -= entries_.back().second->Bytes();
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
}

std::size_t ChartCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t ChartCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void ChartCache::SeeHistory(uint64_t history) {
  if (history == history_) return;
  history_ = history;
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}
