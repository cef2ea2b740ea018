// The deadlines of the connections that one I/O thread serves, checked once a second. A timer
// of the connection's own, as Beast's stream keeps one, is armed and cancelled around every
// read and every write; with few connections each of these moves the thread's earliest timer,
// a system call per operation. Timeouts of seconds need no finer clock than the sweep's.
#ifndef KUGELWERK_WEB_DEADLINE_SWEEP_H_
#define KUGELWERK_WEB_DEADLINE_SWEEP_H_

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <vector>

namespace web {

class DeadlineSweep {
 public:
  using Clock = std::chrono::steady_clock;

  // Something with a deadline. Its deadline may be set on any thread (the thread that answers
  // a connection's request reads its next), the sweep's thread ends it.
  class Member {
   public:
    virtual ~Member() = default;

    // Ends in `after` from the last sweep (at most a sweep's interval early), or never.
    void ExpireAfter(const DeadlineSweep& sweep, Clock::duration after) {
      deadline_.store(sweep.now_.load(std::memory_order_relaxed) + after,
                      std::memory_order_relaxed);
    }
    void ExpireNever() { deadline_.store(Clock::time_point::max(), std::memory_order_relaxed); }

   private:
    friend class DeadlineSweep;
    // The deadline passed: the member closes what it waits on, which ends its wait.
    virtual void Expire() = 0;

    std::atomic<Clock::time_point> deadline_ = Clock::time_point::max();
  };

  explicit DeadlineSweep(boost::asio::io_context& io, Clock::duration interval);

  // On the sweep's thread: starts sweeping, and takes members from then on. The sweep holds
  // them weakly: a member that is gone leaves at the next sweep.
  void Start();
  void Add(std::weak_ptr<Member> member);

 private:
  void Sweep();

  boost::asio::steady_timer timer_;
  const Clock::duration interval_;
  std::atomic<Clock::time_point> now_ = Clock::now();
  std::vector<std::weak_ptr<Member>> members_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_DEADLINE_SWEEP_H_
