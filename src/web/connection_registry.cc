/*
 * Keeps the connections in a map by id, each with an idle stamp drawn from one shared counter. At
 * the cap, the entry with the smallest nonzero stamp is marked closing and its member is told to
 * close after the lock is released. Marked entries stay in the map until Remove but no longer
 * count towards the cap or open().
 */
#include "web/connection_registry.h"

namespace web {

void ConnectionRegistry::set_cap(std::size_t cap) {
  std::lock_guard lock(mutex_);
  cap_ = cap;
}

ConnectionRegistry::Membership ConnectionRegistry::Add(const std::weak_ptr<Member>& member) {
  std::shared_ptr<Member> evicted;
  Membership membership;
  {
    std::lock_guard lock(mutex_);
    // Members already told to close are left out of the count, so one closing member never makes
    // room twice. When none is idle, nothing is evicted and the new member is added over the cap.
    if (entries_.size() - closing_ >= cap_) evicted = TakeIdlest();
    membership.id = next_id_++;
    // The map's entries stay where they are until erased, rehashing or not.
    auto [it, added] = entries_.try_emplace(
        membership.id, member, idle_clock_.fetch_add(1, std::memory_order_relaxed) + 1);
    membership.idle_since = &it->second.idle_since;
  }
  if (evicted) evicted->CloseIdle();
  return membership;
}

void ConnectionRegistry::Remove(uint64_t id) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // Keeps closing_ equal to the number of marked entries still in the map; an unknown id, as in a
  // second Remove, changes nothing.
  if (it->second.closing) --closing_;
  entries_.erase(it);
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
  uint64_t idlest_since = 0;
  for (auto& [id, entry] : entries_) {
    const uint64_t since = entry.idle_since.load(std::memory_order_relaxed);
    // Busy entries (stamp 0) and entries already closing are never chosen.
    if (entry.closing || since == 0) continue;
    if (idlest == nullptr || since < idlest_since) {
      idlest = &entry;
      idlest_since = since;
    }
  }
  if (idlest == nullptr) return nullptr;
  idlest->closing = true;
  ++closing_;
  // lock() gives null when the connection object no longer exists; the entry stays marked closing
  // until Remove.
  return idlest->member.lock();
}

}  // namespace web
