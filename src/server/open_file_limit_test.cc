/*
 * Checks that the soft limit ends at the hard one and that the connection cap keeps its reserve of
 * files.
 */
#include "server/open_file_limit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

TEST(OpenFileLimit, SoftLimitIsRaisedToTheHardOne) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  const std::size_t now = RaiseOpenFileLimit();
  rlimit after{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);
  EXPECT_EQ(after.rlim_cur, after.rlim_max);
  EXPECT_GE(now, before.rlim_cur);
}

TEST(OpenFileLimit, ConnectionsLeaveRoomForTheServersOwnFiles) {
  // 1024 exceeds 128, so 64 files stay free; 100 does not, so half stay free; a wanted 0 is raised
  // to 1.
  EXPECT_EQ(ConnectionCap(10000, 1024), 960);
  EXPECT_EQ(ConnectionCap(500, 1024), 500);
  EXPECT_EQ(ConnectionCap(10000, 100), 50);
  EXPECT_EQ(ConnectionCap(0, 1024), 1);
}

}  // namespace
