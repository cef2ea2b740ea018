#include "draws/draw_history.h"

#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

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

}  // namespace
