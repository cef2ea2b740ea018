#include "web/session_rate_limit.h"

#include <gtest/gtest.h>

namespace web {
namespace {

TEST(SessionRateLimit, AnAddressGetsAMinutesAllowanceThatRefillsSteadily) {
  auto now = SessionRateLimit::Clock::time_point{};
  SessionRateLimit limit(3, [&now] { return now; });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limit.Admit("203.0.113.7"));
  EXPECT_FALSE(limit.Admit("203.0.113.7"));
  EXPECT_TRUE(limit.Admit("198.51.100.1")) << "other addresses keep theirs";
  now += std::chrono::seconds(20);  // a third of a minute: one more
  EXPECT_TRUE(limit.Admit("203.0.113.7"));
  EXPECT_FALSE(limit.Admit("203.0.113.7"));
  now += std::chrono::hours(1);  // never more than a minute's worth
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limit.Admit("203.0.113.7"));
  EXPECT_FALSE(limit.Admit("203.0.113.7"));
}

TEST(SessionRateLimit, ZeroLetsEveryoneThrough) {
  SessionRateLimit limit(0);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limit.Admit("203.0.113.7"));
}

}  // namespace
}  // namespace web
