#include "web/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace web {
namespace {

using namespace std::chrono_literals;

// A gate that tasks wait at until the test opens it.
class Gate {
 public:
  void Wait() { opened_.wait(); }
  void Open() { promise_.set_value(); }

 private:
  std::promise<void> promise_;
  std::shared_future<void> opened_ = promise_.get_future().share();
};

TEST(WorkerPool, ASessionsTasksRunOneAtATimeInOrderWhileOthersGoOn) {
  WorkerPool pool(2);
  auto busy = std::make_shared<SerialQueue>();
  Gate gate;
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

TEST(WorkerPool, LowTasksLeaveOneWorkerFree) {
  // Declared before the pool: the low tasks still queued run after the gate opens, while the
  // pool winds down.
  Gate gate;
  std::atomic<int> low_running = 0;
  WorkerPool pool(2);
  for (int i = 0; i < 4; ++i) {
    pool.PostLow([&] {
      ++low_running;
      gate.Wait();
    });
  }
  for (int i = 0; i < 500 && low_running == 0; ++i) std::this_thread::sleep_for(10ms);
  std::promise<void> session_ran;
  pool.Post([&] { session_ran.set_value(); });
  EXPECT_EQ(session_ran.get_future().wait_for(5s), std::future_status::ready);
  EXPECT_EQ(low_running, 1);
  gate.Open();
}

TEST(WorkerPool, ATaskThatThrowsLosesOnlyItself) {
  WorkerPool pool(1);
  auto queue = std::make_shared<SerialQueue>();
  std::promise<void> next_ran;
  queue->Post(pool, [] { throw std::runtime_error("kaputt"); });
  queue->Post(pool, [&] { next_ran.set_value(); });
  EXPECT_EQ(next_ran.get_future().wait_for(5s), std::future_status::ready);
}

}  // namespace
}  // namespace web
