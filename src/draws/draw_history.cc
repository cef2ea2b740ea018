#include "draws/draw_history.h"

#include <sys/stat.h>

#include <ctime>
#include <optional>

namespace {

int64_t Nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// File times advance by a timer tick (by whole seconds on some file systems), so a file
// changed twice within one tick keeps its times, and one renamed over it may even get the
// freed inode back. A version changed this recently before the look is read for the
// request but not kept: a second change within the tick is then seen all the same.
constexpr int64_t kSettledAfterNs = 2'000'000'000;

}  // namespace

DrawHistory::DrawHistory(std::filesystem::path path) : file_(std::move(path)) {}

std::shared_ptr<const DrawSnapshot> DrawHistory::Snapshot() const {
  timespec look{};
  clock_gettime(CLOCK_REALTIME, &look);
  struct stat info;
  std::optional<Version> now;
  if (::stat(file_.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    now = Version{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
                  Nanoseconds(info.st_ctim)};
  }
  if (now) {
    std::lock_guard lock(mutex_);
    if (snapshot_ && version_ == *now) return snapshot_;
  }
  // Decoded outside the lock: the requests of other sessions keep the version they have.
  // Should the file change between the look and the read, the next request sees a version
  // that differs from the one noted and reads again.
  auto snapshot = std::make_shared<const DrawSnapshot>(file_.Read());
  const bool settled = now && Nanoseconds(look) - now->changed_ns >= kSettledAfterNs;
  if (settled && snapshot->state == DrawFileState::kPresent) {
    std::lock_guard lock(mutex_);
    version_ = *now;
    snapshot_ = snapshot;
  }
  return snapshot;
}
