// Long computations of a lowered thread (Linux's SCHED_BATCH: generations and clicks that
// computed long, see web/worker_pool.h) give the processor to any thread that waits for it,
// now and then. Such a thread is meant to lose the processor soon after a thread of normal
// priority wakes up; on a kernel built without forced preemption the woken thread may still
// wait for the next timer tick (4 ms at 250 Hz), and an I/O thread waiting so long is a short
// click's answer waiting as long.
#ifndef KUGELWERK_RTL_GIVE_WAY_H_
#define KUGELWERK_RTL_GIVE_WAY_H_

#include <chrono>

namespace rtl {

// How long a lowered computation runs at most without giving way.
inline constexpr std::chrono::microseconds kGiveWayInterval{200};

// Call often from a long loop with the time just read: once a kGiveWayInterval, on a
// lowered thread, it yields the processor to a thread that waits for it.
void GiveWay(std::chrono::steady_clock::time_point now);

}  // namespace rtl

#endif  // KUGELWERK_RTL_GIVE_WAY_H_
