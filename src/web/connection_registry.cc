#include "web/connection_registry.h"

namespace web {

void ConnectionRegistry::set_cap(std::size_t cap) {
  std::lock_guard lock(mutex_);
  cap_ = cap;
}

uint64_t ConnectionRegistry::Add(const std::weak_ptr<Member>& member) {
  std::shared_ptr<Member> evicted;
  uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (entries_.size() - closing_ >= cap_) evicted = TakeIdlest();
    id = next_id_++;
    entries_.emplace(id, Entry{member, ++idle_clock_, false});
  }
  if (evicted) evicted->CloseIdle();
  return id;
}

void ConnectionRegistry::Remove(uint64_t id) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (it->second.closing) --closing_;
  entries_.erase(it);
}

void ConnectionRegistry::Idle(uint64_t id) {
  std::lock_guard lock(mutex_);
  if (const auto it = entries_.find(id); it != entries_.end())
    it->second.idle_since = ++idle_clock_;
}

void ConnectionRegistry::Busy(uint64_t id) {
  std::lock_guard lock(mutex_);
  if (const auto it = entries_.find(id); it != entries_.end()) it->second.idle_since = 0;
}

bool ConnectionRegistry::CloseIdlest() {
  std::shared_ptr<Member> idlest;
  {
    std::lock_guard lock(mutex_);
    idlest = TakeIdlest();
  }
  if (idlest) idlest->CloseIdle();
  return idlest != nullptr;
}

std::size_t ConnectionRegistry::open() const {
  std::lock_guard lock(mutex_);
  return entries_.size() - closing_;
}

// A scan of all entries: it runs only at the cap, and a few thousand entries take
// microseconds.
std::shared_ptr<ConnectionRegistry::Member> ConnectionRegistry::TakeIdlest() {
  Entry* idlest = nullptr;
  for (auto& [id, entry] : entries_) {
    if (entry.closing || entry.idle_since == 0) continue;
    if (idlest == nullptr || entry.idle_since < idlest->idle_since) idlest = &entry;
  }
  if (idlest == nullptr) return nullptr;
  idlest->closing = true;
  ++closing_;
  return idlest->member.lock();
}

}  // namespace web
