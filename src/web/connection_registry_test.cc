/*
 * Checks the order of eviction with fake connections that only record CloseIdle: the smallest idle
 * stamp goes first, busy members are passed over, and members told to close stop counting in
 * open().
 */
#include "web/connection_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace web {
namespace {

struct FakeConnection : ConnectionRegistry::Member {
  void CloseIdle() override { closed = true; }
  bool closed = false;
};

std::vector<std::shared_ptr<FakeConnection>> Connections(int n) {
  std::vector<std::shared_ptr<FakeConnection>> all;
  for (int i = 0; i < n; ++i) all.push_back(std::make_shared<FakeConnection>());
  return all;
}

TEST(ConnectionRegistry, AtTheCapTheConnectionIdleLongestMakesRoom) {
  ConnectionRegistry registry(3);
  auto c = Connections(5);
  const auto first = registry.Add(c[0]);
  const auto second = registry.Add(c[1]);
  const auto third = registry.Add(c[2]);
  registry.Busy(first);   // serving a request: never dropped for room
  registry.Idle(second);  // waited again just now
  // Stamps so far: first 0 (busy), second 4 (Idle after three Adds), third 3; third has the
  // smallest nonzero stamp and is closed.
  registry.Add(c[3]);
  EXPECT_TRUE(c[2]->closed);
  EXPECT_FALSE(c[0]->closed || c[1]->closed || c[3]->closed);
  EXPECT_EQ(registry.open(), 3u);

  // A connection told to close counts no more, also before it is gone.
  registry.Add(c[4]);
  EXPECT_TRUE(c[1]->closed);
  registry.Remove(third.id);
  registry.Remove(second.id);
  // The two removed entries were already out of the count, so c[0], c[3] and c[4] remain.
  EXPECT_EQ(registry.open(), 3u);
}

TEST(ConnectionRegistry, BusyConnectionsAreNeverClosedForRoom) {
  ConnectionRegistry registry(1);
  auto c = Connections(2);
  // c[0] is busy, so adding c[1] at cap 1 finds nothing to evict and goes over the cap.
  registry.Busy(registry.Add(c[0]));
  registry.Add(c[1]);
  EXPECT_FALSE(c[0]->closed);
  EXPECT_EQ(registry.open(), 2u);
  // c[1] is idle from its Add and closes; afterwards only busy c[0] is left, so the second call
  // gives false.
  EXPECT_TRUE(registry.CloseIdlest());
  EXPECT_TRUE(c[1]->closed);
  EXPECT_FALSE(registry.CloseIdlest());
}

}  // namespace
}  // namespace web
