// The sessions of all browsers: an unguessable id per browser, the page and the session's
// data object, and the time of the last request. A session that has seen no request for
// the timeout ends; its page and data are freed with it.
#ifndef KUGELWERK_WEB_SESSION_STORE_H_
#define KUGELWERK_WEB_SESSION_STORE_H_

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "web/page.h"

namespace web {

// The per-session data object that the application hands to each session.
class SessionData {
 public:
  virtual ~SessionData() = default;
};

struct Session {
  explicit Session(std::string session_id) : id(std::move(session_id)) {}
  const std::string id;
  // Events of one session run one at a time; sessions run in parallel.
  std::mutex mutex;
  std::unique_ptr<SessionData> data;
  std::unique_ptr<Page> page;
};

class SessionStore {
 public:
  using Clock = std::chrono::steady_clock;
  explicit SessionStore(std::chrono::minutes timeout,
                        std::function<Clock::time_point()> now = Clock::now);
  ~SessionStore();

  // The live session with this id, or nullptr; a found session's clock starts again.
  std::shared_ptr<Session> Find(const std::string& id);
  // Registers a new session, with a fresh id from the system's random source, for a page
  // that has been created and shown.
  std::shared_ptr<Session> Start(std::unique_ptr<SessionData> data, std::unique_ptr<Page> page);
  // Ends every session whose last request is older than the timeout.
  void EndExpired();
  std::size_t size() const;

 private:
  struct Entry {
    std::shared_ptr<Session> session;
    Clock::time_point last_request;
  };
  void End(std::map<std::string, Entry>::iterator it);

  const std::chrono::minutes timeout_;
  const std::function<Clock::time_point()> now_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry> sessions_;
};

// 32 random bytes from the system's random source as 64 hexadecimal digits.
std::string NewSessionId();

}  // namespace web

#endif  // KUGELWERK_WEB_SESSION_STORE_H_
