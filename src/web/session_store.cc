/*
 * Keeps sessions in a map keyed by id, plus two lists of pointers to those ids, unused_ and used_,
 * each with the most recently used first; each entry holds an iterator to its own place. Find
 * moves a live session to the front of its list, and into used_ on an event; it ends an expired
 * one. Start evicts an idle session when the store is at its ceiling. Every change to the map or
 * lists happens under mutex_, and ended sessions are released and logged only after it.
 */
#include "web/session_store.h"

#include <spdlog/spdlog.h>
#include <sys/random.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace web {

std::string NewSessionId() {
  std::array<unsigned char, 32> bytes;
  std::size_t filled = 0;
  // getrandom may fill fewer bytes than asked for, so it is called until all 32 are filled; a
  // failure throws.
  while (filled < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) throw std::runtime_error("Zufallsquelle des Systems nicht lesbar");
    filled += static_cast<std::size_t>(n);
  }
  std::string id;
  id.reserve(64);
  // Each byte becomes two lower-case hex digits, so 10 becomes "0a".
  for (unsigned char b : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", b);
    id += hex;
  }
  return id;
}

namespace {

void LogEnded(const Session& session, const char* why) {
  spdlog::info("Sitzung {} {}", session.id.substr(0, 8), why);
}

}  // namespace

SessionStore::SessionStore(SessionLimits limits, std::function<Clock::time_point()> now)
    : limits_(limits), now_(std::move(now)) {}

SessionStore::~SessionStore() {
  std::lock_guard lock(mutex_);
  // A request that waited for its session's turn holds the session, which holds the queue.
  for (auto& [id, entry] : sessions_) entry.session->queue->DropWaiting();
  sessions_.clear();
}

// Used entries get limits_.timeout and the rest the shorter unused_timeout; the time is up once it
// reaches the limit.
bool SessionStore::Expired(const Entry& entry, Clock::time_point now) const {
  return now - entry.last_request >= (entry.used ? limits_.timeout : limits_.unused_timeout);
}

std::shared_ptr<Session> SessionStore::Find(const std::string& id, Use use) {
  std::shared_ptr<Session> ended;  // declared before the lock: let go after it
  {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(id);
    if (it == sessions_.end()) return nullptr;
    Entry& entry = it->second;
    const auto now = now_();
    if (!Expired(entry, now)) {
      entry.last_request = now;
      // The old list is taken before used can change, so the splice moves the id from there to the
      // front of its new list; the iterator stays valid.
      std::list<const std::string*>& from = OrderOf(entry);
      if (use == Use::kEvent) entry.used = true;
      OrderOf(entry).splice(OrderOf(entry).begin(), from, entry.in_order);
      return entry.session;
    }
    ended = End(it);
  }
  LogEnded(*ended, "beendet");
  return nullptr;
}

std::shared_ptr<Session> SessionStore::Start(std::unique_ptr<SessionData> data,
                                             std::unique_ptr<Page> page) {
  auto session = std::make_shared<Session>(NewSessionId());
  session->data = std::move(data);
  session->page = std::move(page);
  std::shared_ptr<Session> evicted;  // declared before the lock: let go after it
  std::size_t active = 0;
  {
    std::lock_guard lock(mutex_);
    if (sessions_.size() >= limits_.max_sessions) {
      evicted = EndLeastRecentlyUsedIdle();
      if (evicted == nullptr) {
        spdlog::warn("Neue Sitzung abgewiesen: alle {} Sitzungen beschäftigt", sessions_.size());
        return nullptr;
      }
    }
    // A new entry starts unused, at the front of unused_; the list points at the map's key, which
    // stays in place while the entry lives.
    auto it = sessions_.emplace(session->id, Entry{session, now_(), false, {}}).first;
    unused_.push_front(&it->first);
    it->second.in_order = unused_.begin();
    active = sessions_.size();
  }
  if (evicted != nullptr) LogEnded(*evicted, "verdrängt");
  spdlog::info("Sitzung {} begonnen ({} aktiv)", session->id.substr(0, 8), active);
  return session;
}

// A session is idle when the store holds the only reference: no request runs on it or
// waits for it.
std::shared_ptr<Session> SessionStore::EndLeastRecentlyUsedIdle() {
  // Each list is searched from its back, the least recently used end, with unused_ before used_.
  for (std::list<const std::string*>* order : {&unused_, &used_}) {
    for (auto id = order->rbegin(); id != order->rend(); ++id) {
      auto it = sessions_.find(**id);
      if (it->second.session.use_count() == 1) return End(it);
    }
  }
  return nullptr;
}

void SessionStore::EndExpired() {
  std::vector<std::shared_ptr<Session>> ended;  // declared before the lock: let go after it
  {
    std::lock_guard lock(mutex_);
    const auto now = now_();
    // next is taken first because End erases the current entry.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
      auto next = std::next(it);
      if (Expired(it->second, now)) ended.push_back(End(it));
      it = next;
    }
  }
  for (const auto& session : ended) LogEnded(*session, "beendet");
}

std::size_t SessionStore::size() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

// The session's page and data go when the last reference to it does.
std::shared_ptr<Session> SessionStore::End(Entries::iterator it) {
  // The session is moved out before the entry is erased, so the caller can release it outside the
  // lock.
  std::shared_ptr<Session> session = std::move(it->second.session);
  OrderOf(it->second).erase(it->second.in_order);
  sessions_.erase(it);
  return session;
}

}  // namespace web
