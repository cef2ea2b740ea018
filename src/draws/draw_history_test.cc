#include "draws/draw_history.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "rtl/scoped_temp_dir.h"

namespace {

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
