// The sessions of all browsers: an unguessable id per browser, the page and the session's
// data object, and the time of the last request. A session that has seen no request for
// its timeout ends; its page and data are freed with it. A session whose page never had an
// event (a crawler, a link preview, a flood of first visits) gets a much shorter timeout,
// and the store holds no more than its ceiling: a new session takes the place of the least
// recently used idle one, never-used sessions first.
#ifndef KUGELWERK_WEB_SESSION_STORE_H_
#define KUGELWERK_WEB_SESSION_STORE_H_

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "web/page.h"
#include "web/worker_pool.h"

namespace web {

// The per-session data object that the application hands to each session.
class SessionData {
 public:
  virtual ~SessionData() = default;
};

struct Session {
  explicit Session(std::string session_id) : id(std::move(session_id)) {}
  const std::string id;
  // Events of one session run one at a time: the server queues them here, and the mutex
  // guards the page for callers that run a request directly.
  const std::shared_ptr<SerialQueue> queue = std::make_shared<SerialQueue>();
  std::mutex mutex;
  std::unique_ptr<SessionData> data;
  std::unique_ptr<Page> page;
  // The page had an event or took a browser's snapshot: only such a page holds anything the
  // browser should keep, or anything a snapshot may not replace. Read without the mutex by a
  // restore, which must not wait for the session's handlers.
  std::atomic<bool> in_use = false;
};

struct SessionLimits {
  std::chrono::minutes timeout{120};
  // For a session whose page has had no event yet. Its owner loses nothing when it ends:
  // the page it would get anew is the page it has.
  std::chrono::minutes unused_timeout{5};
  std::size_t max_sessions = 10000;
};

class SessionStore {
 public:
  using Clock = std::chrono::steady_clock;
  explicit SessionStore(SessionLimits limits, std::function<Clock::time_point()> now = Clock::now);
  ~SessionStore();

  enum class Use { kLook, kEvent };
  // The live session with this id, or nullptr; a found session's clock starts again, and
  // with kEvent it counts as used from now on.
  std::shared_ptr<Session> Find(const std::string& id, Use use = Use::kLook);
  // Registers a new session, with a fresh id from the system's random source, for a page
  // that has been created and shown. At the ceiling it ends the least recently used idle
  // session; when every session is busy it registers nothing and returns nullptr.
  std::shared_ptr<Session> Start(std::unique_ptr<SessionData> data, std::unique_ptr<Page> page);
  // Ends every session whose last request is older than its timeout.
  void EndExpired();
  std::size_t size() const;

 private:
  struct Entry {
    std::shared_ptr<Session> session;
    Clock::time_point last_request;
    bool used = false;
    std::list<const std::string*>::iterator in_order;  // in unused_ or used_
  };
  using Entries = std::map<std::string, Entry>;

  std::list<const std::string*>& OrderOf(const Entry& entry) {
    return entry.used ? used_ : unused_;
  }
  bool Expired(const Entry& entry, Clock::time_point now) const;
  // Under the lock. An ended session is handed back to be let go, and logged, after the
  // lock: a page's teardown and a log line must not hold up every other request.
  std::shared_ptr<Session> EndLeastRecentlyUsedIdle();
  std::shared_ptr<Session> End(Entries::iterator it);

  const SessionLimits limits_;
  const std::function<Clock::time_point()> now_;
  mutable std::mutex mutex_;
  Entries sessions_;
  // The ids of the sessions, the most recently used first.
  std::list<const std::string*> unused_;
  std::list<const std::string*> used_;
};

// 32 random bytes from the system's random source as 64 hexadecimal digits.
std::string NewSessionId();

}  // namespace web

#endif  // KUGELWERK_WEB_SESSION_STORE_H_
