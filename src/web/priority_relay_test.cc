/*
 * Checks PriorityRelay's two cases: a step from a normal thread runs at once on the caller's
 * thread, while steps from a SCHED_IDLE thread run on another thread, under SCHED_OTHER, in the
 * order they were handed over.
 */
#include "web/priority_relay.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <future>
#include <thread>
#include <vector>

namespace web {
namespace {

// What each step records: the thread it ran on, that thread's scheduling policy and its place in
// the order given.
struct Ran {
  std::thread::id thread;
  int policy;
  int index;
};

TEST(PriorityRelay, AStepOfANormalThreadRunsAtOnceOnThatThread) {
  PriorityRelay relay;
  std::thread::id ran_on;
  relay.Run([&] { ran_on = std::this_thread::get_id(); });
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(PriorityRelay, StepsOfAnIdleThreadRunInOrderOnANormalOne) {
  constexpr int kSteps = 200;
  PriorityRelay relay;
  std::vector<Ran> ran;  // only the relay's thread adds to it
  std::promise<void> all_ran;
  std::thread::id idle_thread;
  // This thread makes itself SCHED_IDLE so that Run hands its steps over; the join does not wait
  // for the relay, hence the promise.
  std::thread([&] {
    const sched_param param{};
    ASSERT_EQ(sched_setscheduler(0, SCHED_IDLE, &param), 0);
    idle_thread = std::this_thread::get_id();
    for (int i = 0; i < kSteps; ++i) {
      relay.Run([&, i] {
        ran.push_back({std::this_thread::get_id(), sched_getscheduler(0), i});
        if (i == kSteps - 1) all_ran.set_value();
      });
    }
  }).join();
  // Only the last step sets the promise, and the relay runs steps oldest first, so every earlier
  // step has run by then.
  all_ran.get_future().wait();

  ASSERT_EQ(ran.size(), static_cast<std::size_t>(kSteps));
  for (int i = 0; i < kSteps; ++i) {
    EXPECT_EQ(ran[i].index, i);
    EXPECT_NE(ran[i].thread, idle_thread);
    EXPECT_EQ(ran[i].policy, SCHED_OTHER);
  }
}

}  // namespace
}  // namespace web
