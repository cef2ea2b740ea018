/*
 * Tests the worker pool and the serial queue through their public calls only. Gates hold tasks at
 * a known point, so a test can check what else runs while they block. Spinning at a gate burns
 * processor time and sleeping does not, which is what separates a lowered task from one that only
 * waited. Priorities are read with sched_getscheduler and compared with the test thread's own
 * policy. Each test declares its pool before its OpenOnExit, so the gates open before the pool's
 * destructor waits for the tasks held at them.
 */
#include "web/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <initializer_list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace web {
namespace {

using namespace std::chrono_literals;

// A gate that tasks wait at until the test opens it, asleep or computing.
class Gate {
 public:
  // Blocks without computing, so the waiting thread's processor time barely grows.
  void Wait() { opened_.wait(); }
  // Polls with a zero timeout and never sleeps, so the thread's processor time rises past
  // kLongTask while it waits.
  void Spin() {
    while (opened_.wait_for(0s) != std::future_status::ready) {
    }
  }
  // A gate may be opened by the test and again by OpenOnExit; a second set_value would throw
  // std::future_error.
  void Open() {
    std::call_once(once_, [this] { promise_.set_value(); });
  }

 private:
  std::once_flag once_;
  std::promise<void> promise_;
  // Declared after promise_, so the promise already exists when this initializer runs; it is
  // shared so that several tasks can wait on one gate.
  std::shared_future<void> opened_ = promise_.get_future().share();
};

// Opens the gates when the test's scope ends, before the pool declared ahead of it waits for
// the tasks at them: a test that fails an assertion and returns fails instead of hanging.
class OpenOnExit {
 public:
  explicit OpenOnExit(std::initializer_list<Gate*> gates) : gates_(gates) {}
  // Runs before the pool's destructor because this object is declared after the pool.
  ~OpenOnExit() {
    for (Gate* gate : gates_) gate->Open();
  }
  OpenOnExit(const OpenOnExit&) = delete;
  OpenOnExit& operator=(const OpenOnExit&) = delete;

 private:
  std::vector<Gate*> gates_;
};

// Two workers: the busy queue's second task must wait in the queue, not on the second worker, or
// the other session's task could not get it.
TEST(WorkerPool, ASessionsTasksRunOneAtATimeInOrderWhileOthersGoOn) {
  Gate gate;
  WorkerPool pool(2);
  const OpenOnExit open_on_exit{&gate};
  auto busy = std::make_shared<SerialQueue>();
  std::vector<int> order;
  std::promise<void> second_done;
  busy->Post(pool, [&] {
    gate.Wait();
    order.push_back(1);
  });
  busy->Post(pool, [&] {
    order.push_back(2);
    second_done.set_value();
  });
  // The second task of the busy session waits in its queue, not on the other worker: another
  // session still gets that worker.
  std::promise<void> other_ran;
  std::make_shared<SerialQueue>()->Post(pool, [&] { other_ran.set_value(); });
  EXPECT_EQ(other_ran.get_future().wait_for(5s), std::future_status::ready);
  gate.Open();
  ASSERT_EQ(second_done.get_future().wait_for(5s), std::future_status::ready);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// On Linux a thread id may be passed here, and the call then reads that thread's policy; it
// returns -1 on failure.
int PolicyOf(pid_t thread) { return sched_getscheduler(thread); }

// Waits until `thread` has been lowered.
bool BecomesLowest(pid_t thread) {
  // 500 tries of 10 ms each give the watcher about five seconds.
  for (int i = 0; i < 500; ++i) {
    if (PolicyOf(thread) == SCHED_BATCH) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(WorkerPool, FirstVisitsAndShortTasksNeverWaitBehindLongWork) {
  // The test thread's policy is taken as the priority a normal worker keeps.
  const int normal = PolicyOf(gettid());
  Gate gate;
  WorkerPool pool(2);
  const OpenOnExit open_on_exit{&gate};
  // More long work than the pool has threads for it: some of it waits.
  for (int i = 0; i < 4; ++i) {
    pool.Post([&] { gate.Wait(); }, WorkerPool::Lane::kLong);
  }
  for (WorkerPool::Lane lane : {WorkerPool::Lane::kFirstVisit, WorkerPool::Lane::kShort}) {
    std::promise<int> priority;
    // The promise is captured by reference, and the loop waits for it before the next iteration
    // replaces it.
    pool.Post([&] { priority.set_value(PolicyOf(gettid())); }, lane);
    auto ran = priority.get_future();
    ASSERT_EQ(ran.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(ran.get(), normal);
  }
  gate.Open();
}

TEST(WorkerPool, ShortTasksAndFirstVisitsTakeTurns) {
  Gate gate;
  // The one worker is held first, so all six tasks wait together and the order they run in shows
  // only the turns.
  WorkerPool pool(1);
  const OpenOnExit open_on_exit{&gate};
  std::promise<void> blocking;
  pool.Post([&] {
    blocking.set_value();
    gate.Wait();
  });
  blocking.get_future().wait();
  std::mutex mutex;
  std::string order;
  std::promise<void> all_ran;
  auto record = [&](char lane) {
    std::lock_guard lock(mutex);
    order += lane;
    // The sixth record completes the promise exactly once.
    if (order.size() == 6) all_ran.set_value();
  };
  for (int i = 0; i < 3; ++i) pool.Post([&] { record('F'); }, WorkerPool::Lane::kFirstVisit);
  for (int i = 0; i < 3; ++i) pool.Post([&] { record('S'); });
  gate.Open();
  ASSERT_EQ(all_ran.get_future().wait_for(5s), std::future_status::ready);
  // Either lane may take the first turn; the test asks only that the lanes alternate.
  EXPECT_TRUE(order == "SFSFSF" || order == "FSFSFS") << order;
}

TEST(SerialQueue, ASecondLongTaskTakesThePlaceOfTheOneStillWaiting) {
  WorkerPool pool(1);
  auto queue = std::make_shared<SerialQueue>();
  Gate gate;
  const OpenOnExit open_on_exit{&gate};
  // This task holds the single worker, so both long tasks below stay in the queue.
  queue->Post(pool, [&] { gate.Wait(); });
  std::vector<std::string> events;  // written by one task at a time, or by this thread
  queue->Post(
      pool, [&] { events.push_back("first ran"); }, WorkerPool::Lane::kLong,
      [&] { events.push_back("first replaced"); });
  std::promise<void> second_ran;
  queue->Post(
      pool,
      [&] {
        events.push_back("second ran");
        second_ran.set_value();
      },
      WorkerPool::Lane::kLong, [&] { events.push_back("second replaced"); });
  // The replaced callback ran on this thread during the second Post, before anything of the queue
  // could run.
  EXPECT_EQ(events, std::vector<std::string>{"first replaced"});
  gate.Open();
  ASSERT_EQ(second_ran.get_future().wait_for(5s), std::future_status::ready);
  EXPECT_EQ(events, (std::vector<std::string>{"first replaced", "second ran"}));
}

TEST(SerialQueue, AShortTaskOfAnIdleQueueRunsHereAndOnesPostedMeanwhileOnThePoolInOrder) {
  WorkerPool pool(1);
  auto queue = std::make_shared<SerialQueue>();
  Gate gate;
  const OpenOnExit open_on_exit{&gate};
  std::thread::id ran_on;
  // The queue is idle, so the task runs before RunHereOrPost returns.
  queue->RunHereOrPost(pool, [&] { ran_on = std::this_thread::get_id(); });
  EXPECT_EQ(ran_on, std::this_thread::get_id());

  // While a task of the queue runs, the next waits for it, then takes its turn on the pool.
  std::promise<void> first_started;
  // This thread plays an I/O thread whose task holds the queue at the gate.
  std::thread io([&] {
    queue->RunHereOrPost(pool, [&] {
      first_started.set_value();
      gate.Wait();
    });
  });
  first_started.get_future().wait();
  std::vector<std::string> order;  // written by one task at a time
  std::promise<std::thread::id> second_ran;
  queue->RunHereOrPost(pool, [&] {
    order.push_back("second");
    second_ran.set_value(std::this_thread::get_id());
  });
  queue->Post(pool, [&] { order.push_back("third"); });
  // Both later tasks wait behind the first one, so none of them has run yet.
  EXPECT_TRUE(order.empty());
  gate.Open();
  io.join();
  auto second = second_ran.get_future();
  ASSERT_EQ(second.wait_for(5s), std::future_status::ready);
  // Once the first task ends, the second takes its turn on a worker, not on the thread that called
  // RunHereOrPost.
  EXPECT_NE(second.get(), std::this_thread::get_id());
  std::promise<void> last;
  // The queue runs tasks in order, so when this one runs, third has run too, and order is
  // complete.
  queue->Post(pool, [&] { last.set_value(); });
  ASSERT_EQ(last.get_future().wait_for(5s), std::future_status::ready);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "third"}));
}

TEST(WorkerPool, ALongTaskGivesWayAndAFreshWorkerTakesItsPlace) {
  const int normal = PolicyOf(gettid());
  Gate gate;
  WorkerPool pool(1);
  const OpenOnExit open_on_exit{&gate};
  std::promise<pid_t> long_thread;
  pool.Post([&] {
    long_thread.set_value(gettid());
    // Spinning computes, so the watcher sees more than kLongTask of processor time and lowers this
    // worker.
    gate.Spin();
  });
  ASSERT_TRUE(BecomesLowest(long_thread.get_future().get()));
  std::promise<int> short_priority;
  // With only one worker, this short task can run only on a fresh worker that replaced the lowered
  // one.
  pool.Post([&] { short_priority.set_value(PolicyOf(gettid())); });
  auto short_task = short_priority.get_future();
  ASSERT_EQ(short_task.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(short_task.get(), normal);
  gate.Open();
}

TEST(WorkerPool, ATaskThatWaitedRatherThanComputedKeepsItsPriority) {
  const int normal = PolicyOf(gettid());
  WorkerPool pool(1);
  std::promise<int> policy;
  pool.Post([&] {
    // 20 × 2 ms gives 40 ms of waiting but almost no processor time, so the task is not lowered.
    std::this_thread::sleep_for(20 * WorkerPool::kLongTask);
    policy.set_value(PolicyOf(gettid()));
  });
  EXPECT_EQ(policy.get_future().get(), normal);
}

TEST(WorkerPool, LongWorkGivesWayFromItsStart) {
  Gate gate;
  WorkerPool pool(1);
  const OpenOnExit open_on_exit{&gate};
  std::promise<int> long_policy;
  pool.Post(
      [&] {
        long_policy.set_value(PolicyOf(gettid()));
        gate.Wait();
      },
      WorkerPool::Lane::kLong);
  // The long lane runs at SCHED_BATCH from the first instruction, with no kLongTask delay.
  EXPECT_EQ(long_policy.get_future().get(), SCHED_BATCH);
  std::promise<int> short_policy;
  pool.Post([&] { short_policy.set_value(PolicyOf(gettid())); });
  auto short_task = short_policy.get_future();
  ASSERT_EQ(short_task.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(short_task.get(), PolicyOf(gettid()));
  gate.Open();
}

TEST(WorkerPool, LongTasksBeyondThePoolSizeGetNoFreshWorkerUntilOneEnds) {
  Gate first_gate;
  Gate second_gate;
  WorkerPool pool(1);
  const OpenOnExit open_on_exit{&first_gate, &second_gate};
  std::promise<pid_t> first;
  pool.Post([&] {
    first.set_value(gettid());
    first_gate.Spin();
  });
  // The fresh worker that took the first task's place runs the second task.
  ASSERT_TRUE(BecomesLowest(first.get_future().get()));
  std::promise<pid_t> second;
  pool.Post([&] {
    second.set_value(gettid());
    second_gate.Spin();
  });
  ASSERT_TRUE(BecomesLowest(second.get_future().get()));
  std::promise<int> third_priority;
  pool.Post([&] { third_priority.set_value(PolicyOf(gettid())); });
  auto third = third_priority.get_future();
  // With both tasks lowered, the test expects no third worker while they run, so this task is
  // still waiting after 200 ms.
  EXPECT_EQ(third.wait_for(200ms), std::future_status::timeout);
  first_gate.Open();
  ASSERT_EQ(third.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(third.get(), PolicyOf(gettid()));
  second_gate.Open();
}

TEST(WorkerPool, ATaskThatThrowsLosesOnlyItself) {
  WorkerPool pool(1);
  auto queue = std::make_shared<SerialQueue>();
  std::promise<void> next_ran;
  // The queue goes on after the throw: the next task of the same queue still runs.
  queue->Post(pool, [] { throw std::runtime_error("kaputt"); });
  queue->Post(pool, [&] { next_ran.set_value(); });
  EXPECT_EQ(next_ran.get_future().wait_for(5s), std::future_status::ready);
}

}  // namespace
}  // namespace web
