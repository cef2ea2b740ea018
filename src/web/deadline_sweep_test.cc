#include "web/deadline_sweep.h"

#include <gtest/gtest.h>

#include <memory>

namespace web {
namespace {

using namespace std::chrono_literals;

struct Waiter : DeadlineSweep::Member {
  void Expire() override { ++expired; }
  int expired = 0;
};

TEST(DeadlineSweep, EndsWhatIsPastItsDeadlineOnceAndOnlyThat) {
  boost::asio::io_context io;
  DeadlineSweep sweep(io, 5ms);
  auto late = std::make_shared<Waiter>();
  auto waiting = std::make_shared<Waiter>();
  auto served = std::make_shared<Waiter>();
  auto gone = std::make_shared<Waiter>();
  // The io_context runs on this thread only: its sweep's thread.
  sweep.Start();
  for (const auto& waiter : {late, waiting, served, gone}) sweep.Add(waiter);
  late->ExpireAfter(sweep, 10ms);
  waiting->ExpireAfter(sweep, 1h);
  served->ExpireAfter(sweep, 10ms);
  served->ExpireNever();  // its request was read in time
  gone->ExpireAfter(sweep, 10ms);
  gone.reset();
  io.run_for(100ms);
  EXPECT_EQ(late->expired, 1);
  EXPECT_EQ(waiting->expired, 0);
  EXPECT_EQ(served->expired, 0);
  EXPECT_EQ(late.use_count(), 1);  // the sweep holds nothing for long
}

}  // namespace
}  // namespace web
