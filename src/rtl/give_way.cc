#include "rtl/give_way.h"

#include <sched.h>

namespace rtl {

void GiveWay(std::chrono::steady_clock::time_point now) {
  thread_local std::chrono::steady_clock::time_point next{};
  if (now < next) return;
  next = now + kGiveWayInterval;
  // The policy is asked each time: a worker is lowered by another thread while it runs.
  const int policy = sched_getscheduler(0);
  if (policy == SCHED_BATCH || policy == SCHED_IDLE) sched_yield();
}

}  // namespace rtl
