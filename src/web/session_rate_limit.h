// How fast one client address may open new sessions: a bucket per address that holds up to
// a minute's allowance and refills steadily, so a person reloading now and then never
// notices, while a flood from one address is turned away after its first burst.
#ifndef KUGELWERK_WEB_SESSION_RATE_LIMIT_H_
#define KUGELWERK_WEB_SESSION_RATE_LIMIT_H_

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace web {

class SessionRateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  // `per_minute` 0 lets every request through.
  explicit SessionRateLimit(int per_minute, std::function<Clock::time_point()> now = Clock::now);

  // Takes one new session from the address's allowance; false when none is left. A refusal
  // is logged, at most once a minute per address: behind a proxy that is not trusted every
  // visitor has the proxy's address, and the log is where an operator learns why they are
  // all turned away.
  bool Admit(const std::string& address);

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
    std::optional<Clock::time_point> refusal_logged;
  };
  // Drops the buckets that have filled up again: they hold nothing a fresh one would not.
  void ForgetFullBuckets(Clock::time_point now);
  double Refilled(const Bucket& bucket, Clock::time_point now) const;

  const double per_minute_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point last_cleanup_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_SESSION_RATE_LIMIT_H_
