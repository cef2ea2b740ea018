/*
 * Limits new sessions per client address with a token bucket per address, kept in a map under one
 * mutex. A new bucket starts full. Admit refills the bucket for the time since its last update,
 * capped at per_minute_, then takes one token or refuses. During an Admit, at most once per
 * kCleanupInterval, buckets that have refilled completely are erased.
 */
#include "web/session_rate_limit.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "rtl/log_value.h"

namespace web {
namespace {

// Buckets of addresses that went quiet are dropped this often, so the table stays as small
// as the set of addresses that are busy right now.
constexpr auto kCleanupInterval = std::chrono::minutes(1);
constexpr auto kRefusalLogInterval = std::chrono::minutes(1);

}  // namespace

SessionRateLimit::SessionRateLimit(int per_minute, std::function<Clock::time_point()> now)
    : per_minute_(std::max(0, per_minute)), now_(std::move(now)), last_cleanup_(now_()) {}

double SessionRateLimit::Refilled(const Bucket& bucket, Clock::time_point now) const {
  // Time is measured in minutes as a double: 20 s is 1/3, so with per_minute 3 one token comes
  // back.
  const std::chrono::duration<double, std::ratio<60>> elapsed = now - bucket.updated;
  return std::min(per_minute_, bucket.tokens + elapsed.count() * per_minute_);
}

bool SessionRateLimit::Admit(const std::string& address) {
  if (per_minute_ == 0) return true;
  const Clock::time_point now = now_();
  std::lock_guard lock(mutex_);
  if (now - last_cleanup_ >= kCleanupInterval) ForgetFullBuckets(now);
  auto it = buckets_.try_emplace(address, Bucket{per_minute_, now, std::nullopt}).first;
  Bucket& bucket = it->second;
  bucket.tokens = Refilled(bucket, now);
  bucket.updated = now;
  if (bucket.tokens < 1) {
    // The first refusal of an address is always logged; later ones only after kRefusalLogInterval
    // has passed since the last logged one.
    if (!bucket.refusal_logged || now - *bucket.refusal_logged >= kRefusalLogInterval) {
      bucket.refusal_logged = now;
      spdlog::warn(
          "Neue Sitzungen von {} abgewiesen: mehr als {} in der Minute (NewSessionsPerMinute; "
          "hinter einem Proxy zählt dessen Adresse, solange er nicht in TrustedProxies steht)",
          rtl::LogValue(address), per_minute_);
    }
    return false;
  }
  bucket.tokens -= 1;
  return true;
}

void SessionRateLimit::ForgetFullBuckets(Clock::time_point now) {
  std::erase_if(buckets_,
                [&](const auto& entry) { return Refilled(entry.second, now) >= per_minute_; });
  last_cleanup_ = now;
}

}  // namespace web
