#include "draws/draw_history.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "draws/history_version.h"
#include "rtl/scoped_temp_dir.h"

namespace {

std::vector<DrawRecord> Draws(int count) {
  std::vector<DrawRecord> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(
        {41171.0 + 3 * i, {1, 2, 3, 4, 5, 6, static_cast<uint8_t>(1 + i % 49), 0}, {}, {}});
  }
  return draws;
}

class DrawHistoryTest : public testing::Test {
 protected:
  // Written beside and renamed over the file, as the file is replaced in operation.
  void Write(const std::vector<DrawRecord>& draws) {
    const std::filesystem::path next = dir_.path() / "next.dat";
    std::ofstream(next, std::ios::binary) << EncodeDrawFile(draws);
    std::filesystem::rename(next, path_);
  }

  rtl::ScopedTempDir dir_;
  std::filesystem::path path_ = dir_.path() / kDrawFileName;
};

TEST_F(DrawHistoryTest, ANewFileIsDecodedOnceHoweverManyRequestsSeeItFirst) {
  Write(Draws(50000));
  const DrawHistory history(path_);
  constexpr int kRequests = 8;
  std::barrier start(kRequests);
  std::vector<std::shared_ptr<const DrawSnapshot>> seen(kRequests);
  std::vector<std::thread> requests;
  for (int i = 0; i < kRequests; ++i) {
    requests.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[i] = history.Snapshot();
    });
  }
  for (std::thread& request : requests) request.join();
  std::set<const DrawSnapshot*> all;
  for (const auto& snapshot : seen) all.insert(snapshot.get());
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(seen[0]->records.size(), 50000u);
  // The one copy carries its index, built once.
  ASSERT_NE(seen[0]->masks, nullptr);
  EXPECT_EQ(seen[0]->version, HistoryVersion(seen[0]->records));
}

TEST_F(DrawHistoryTest, AFileAboveTheLimitIsNotReadAndTheLastGoodHistoryStays) {
  const std::size_t limit = 3 * kDrawRecordSize;
  Write(Draws(3));
  const DrawHistory history(path_, limit);
  ASSERT_EQ(history.Snapshot()->records, Draws(3));
  Write(Draws(4));
  EXPECT_EQ(history.Snapshot()->records, Draws(3));
  EXPECT_EQ(history.Describe(), "Ziehungen: 3");
  // Without a good history before it, the file is unreadable, and says why.
  const DrawHistory fresh(path_, limit);
  const auto refused = fresh.Snapshot();
  EXPECT_EQ(refused->state, DrawFileState::kUnreadable);
  EXPECT_NE(refused->error.find("größer als"), std::string::npos) << refused->error;
  // A file within the limit again is read at once.
  Write(Draws(2));
  EXPECT_EQ(history.Snapshot()->records, Draws(2));
  EXPECT_EQ(fresh.Snapshot()->records, Draws(2));
}

// The draws of version `v`: always as many (an in-place rewrite keeps the file's size), each
// carrying its version in its date, so that a snapshot says which version it holds.
std::vector<DrawRecord> Version(int v) {
  std::vector<DrawRecord> draws(100);
  for (int i = 0; i < 100; ++i)
    draws[i] = {41171.0 + v * 1000 + i, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}};
  return draws;
}

// While other requests keep reading, the file is replaced the two ways one does it from
// outside: a new file renamed over it, and the same file rewritten in place. Each time,
// the next request sees the new draws, and no request meanwhile finds the file unreadable.
TEST(DrawHistory, AFileReplacedWhileRequestsRunIsSeenByTheNextRequest) {
  const rtl::ScopedTempDir dir;
  const std::filesystem::path path = dir.path() / kDrawFileName;
  std::ofstream(path, std::ios::binary) << EncodeDrawFile(Version(0));
  const DrawHistory history(path);

  std::atomic<bool> done = false;
  std::atomic<int> failures = 0;
  std::vector<std::thread> requests;
  for (int t = 0; t < 3; ++t) {
    requests.emplace_back([&] {
      while (!done) {
        const auto snapshot = history.Snapshot();
        // A rewrite in place may be read half done (fewer draws); never anything else.
        if (snapshot->state != DrawFileState::kPresent &&
            snapshot->state != DrawFileState::kMissing) {
          ++failures;
        }
      }
    });
  }
  for (int v = 1; v <= 40; ++v) {
    const std::string bytes = EncodeDrawFile(Version(v));
    if (v % 2 == 0) {
      const std::filesystem::path next = dir.path() / "next.dat";
      std::ofstream(next, std::ios::binary) << bytes;
      std::filesystem::rename(next, path);
    } else {
      std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
    }
    const auto seen = history.Snapshot();
    EXPECT_EQ(seen->state, DrawFileState::kPresent) << v;
    EXPECT_EQ(seen->records, Version(v)) << "version " << v << (v % 2 ? " in place" : " renamed");
  }
  done = true;
  for (std::thread& request : requests) request.join();
  EXPECT_EQ(failures, 0);
}

}  // namespace
