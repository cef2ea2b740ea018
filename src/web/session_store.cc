#include "web/session_store.h"

#include <spdlog/spdlog.h>
#include <sys/random.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace web {

std::string NewSessionId() {
  std::array<unsigned char, 32> bytes;
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) throw std::runtime_error("Zufallsquelle des Systems nicht lesbar");
    filled += static_cast<std::size_t>(n);
  }
  std::string id;
  id.reserve(64);
  for (unsigned char b : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", b);
    id += hex;
  }
  return id;
}

SessionStore::SessionStore(std::chrono::minutes timeout, std::function<Clock::time_point()> now)
    : timeout_(timeout), now_(std::move(now)) {}

SessionStore::~SessionStore() {
  std::lock_guard lock(mutex_);
  while (!sessions_.empty()) End(sessions_.begin());
}

std::shared_ptr<Session> SessionStore::Find(const std::string& id) {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return nullptr;
  const auto now = now_();
  if (now - it->second.last_request >= timeout_) {
    End(it);
    return nullptr;
  }
  it->second.last_request = now;
  return it->second.session;
}

std::shared_ptr<Session> SessionStore::Start(std::unique_ptr<SessionData> data,
                                             std::unique_ptr<Page> page) {
  auto session = std::make_shared<Session>(NewSessionId());
  session->data = std::move(data);
  session->page = std::move(page);
  std::lock_guard lock(mutex_);
  sessions_.emplace(session->id, Entry{session, now_()});
  spdlog::info("Sitzung {} begonnen ({} aktiv)", session->id.substr(0, 8), sessions_.size());
  return session;
}

void SessionStore::EndExpired() {
  std::lock_guard lock(mutex_);
  const auto now = now_();
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    auto next = std::next(it);
    if (now - it->second.last_request >= timeout_) End(it);
    it = next;
  }
}

std::size_t SessionStore::size() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

// The session's page and data go when the last request holding it ends.
void SessionStore::End(std::map<std::string, Entry>::iterator it) {
  spdlog::info("Sitzung {} beendet", it->first.substr(0, 8));
  sessions_.erase(it);
}

}  // namespace web
