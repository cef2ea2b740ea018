// The open connections of the server, kept under a cap: a connection that comes when the cap
// is reached takes the place of the one that has waited longest for a request. Idle browser
// connections are cheap to drop (the browser opens a new one); running out of file
// descriptors is not.
#ifndef KUGELWERK_WEB_CONNECTION_REGISTRY_H_
#define KUGELWERK_WEB_CONNECTION_REGISTRY_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace web {

class ConnectionRegistry {
 public:
  // A connection as the registry sees it.
  class Member {
   public:
    virtual ~Member() = default;
    // Called on any thread, outside the registry's lock; the connection ends soon after.
    virtual void CloseIdle() = 0;
  };

  // How a member reports to the registry, until it is removed.
  struct Membership {
    uint64_t id = 0;
    // The registry's record of the member's last Idle() (0 while busy), which lives until
    // Remove(id): a member marks itself without the registry's lock, on every request and
    // on whichever thread answered it.
    std::atomic<uint64_t>* idle_since = nullptr;
  };

  explicit ConnectionRegistry(std::size_t cap) : cap_(cap) {}

  void set_cap(std::size_t cap);

  // Admits `member`, idle from now on; at the cap, first closes the connection idle longest.
  Membership Add(const std::weak_ptr<Member>& member);
  void Remove(uint64_t id);

  // The connection waits for a request from now on, or serves one (and is no candidate).
  void Idle(const Membership& membership) {
    membership.idle_since->store(idle_clock_.fetch_add(1, std::memory_order_relaxed) + 1,
                                 std::memory_order_relaxed);
  }
  void Busy(const Membership& membership) {
    membership.idle_since->store(0, std::memory_order_relaxed);
  }

  // Closes the connection idle longest, to free its descriptor; false when none is idle.
  bool CloseIdlest();

  // Open connections not yet told to close.
  std::size_t open() const;

 private:
  struct Entry {
    Entry(std::weak_ptr<Member> of, uint64_t since) : member(std::move(of)), idle_since(since) {}
    std::weak_ptr<Member> member;
    std::atomic<uint64_t> idle_since;  // order of Idle() calls; 0 while busy
    bool closing = false;
  };

  // Under the lock: marks the idlest entry closing and returns it, or null.
  std::shared_ptr<Member> TakeIdlest();

  mutable std::mutex mutex_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::size_t closing_ = 0;
  uint64_t next_id_ = 1;
  std::atomic<uint64_t> idle_clock_ = 0;
  std::size_t cap_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_CONNECTION_REGISTRY_H_
