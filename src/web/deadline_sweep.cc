/*
 * Runs a repeating timer that, at each tick, records the time that ExpireAfter counts from, drops
 * members that are gone and expires those whose deadline has passed.
 */
#include "web/deadline_sweep.h"

#include <boost/system/error_code.hpp>
#include <utility>

namespace web {

DeadlineSweep::DeadlineSweep(boost::asio::io_context& io, Clock::duration interval)
    : timer_(io), interval_(interval) {}

void DeadlineSweep::Start() {
  timer_.expires_after(interval_);
  timer_.async_wait([this](const boost::system::error_code& ec) {
    // A cancelled or failed wait neither sweeps nor rearms, so the sweep stops there.
    if (!ec) Sweep();
  });
}

void DeadlineSweep::Add(std::weak_ptr<Member> member) { members_.push_back(std::move(member)); }

void DeadlineSweep::Sweep() {
  const Clock::time_point now = Clock::now();
  now_.store(now, std::memory_order_relaxed);
  std::erase_if(members_, [now](const std::weak_ptr<Member>& weak) {
    const std::shared_ptr<Member> member = weak.lock();
    if (member == nullptr) return true;
    if (member->deadline_.load(std::memory_order_relaxed) <= now) {
      // The deadline is reset before Expire, so a member is ended once and not again at the next
      // sweep.
      member->ExpireNever();
      member->Expire();
    }
    return false;
  });
  Start();
}

}  // namespace web
