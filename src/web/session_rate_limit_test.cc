#include "web/session_rate_limit.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <string>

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

// Behind a proxy that is not trusted, every visitor has its address: the log must say why
// they are all turned away, without a line for every refused request.
TEST(SessionRateLimit, ARefusalIsLoggedAtMostOnceAMinutePerAddress) {
  std::ostringstream log;
  const auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>(
      "test", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
  auto now = SessionRateLimit::Clock::time_point{};
  SessionRateLimit limit(1, [&now] { return now; });
  const auto lines = [&log](const std::string& address) {
    int count = 0;
    const std::string text = log.str();
    for (auto at = text.find("Neue Sitzungen von " + address + " abgewiesen");
         at != std::string::npos; at = text.find("Neue Sitzungen von " + address, at + 1)) {
      ++count;
    }
    return count;
  };
  limit.Admit("203.0.113.7");
  for (int i = 0; i < 5; ++i) limit.Admit("203.0.113.7");
  limit.Admit("198.51.100.1");
  limit.Admit("198.51.100.1");
  const int first = lines("203.0.113.7");
  const int other = lines("198.51.100.1");
  now += std::chrono::seconds(59);
  limit.Admit("203.0.113.7");  // refilled by 59/60 of a session: still refused
  const int within_the_minute = lines("203.0.113.7");
  now += std::chrono::seconds(1);
  limit.Admit("203.0.113.7");
  limit.Admit("203.0.113.7");
  spdlog::set_default_logger(previous);
  EXPECT_EQ(first, 1) << log.str();
  EXPECT_EQ(other, 1);
  EXPECT_EQ(within_the_minute, 1);
  EXPECT_EQ(lines("203.0.113.7"), 2);
  EXPECT_NE(log.str().find("TrustedProxies"), std::string::npos);
}

}  // namespace
}  // namespace web
