#include "draws/draw_history.h"

#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <ctime>

#include "rtl/log_value.h"

namespace {

int64_t Nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::size_t Megabytes(std::size_t bytes) { return (bytes + (std::size_t{1} << 20) - 1) >> 20; }

// File times advance by a timer tick (by whole seconds on some file systems), so a file
// changed twice within one tick keeps its times, and one renamed over it may even get the
// freed inode back. A version this fresh is read again by each request until its times have
// settled, so that a second change within the tick is seen all the same; as long as the draws
// read are the same, the requests share the one copy kept.
constexpr int64_t kSettledAfterNs = 2'000'000'000;

}  // namespace

DrawHistory::DrawHistory(std::filesystem::path path, std::size_t max_file_bytes)
    : file_(std::move(path)), max_file_bytes_(max_file_bytes) {}

std::shared_ptr<const DrawSnapshot> DrawHistory::KeptFor(const std::optional<Version>& now) const {
  return now && snapshot_ && settled_ && version_ == *now ? snapshot_ : nullptr;
}

std::shared_ptr<const DrawSnapshot> DrawHistory::Snapshot() const {
  timespec look{};
  clock_gettime(CLOCK_REALTIME, &look);
  const int64_t look_ns = Nanoseconds(look);
  struct stat info;
  std::optional<Version> now;
  if (::stat(file_.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    now = Version{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
                  Nanoseconds(info.st_ctim)};
  }
  {
    std::lock_guard lock(mutex_);
    if (auto kept = KeptFor(now)) return kept;
  }
  // The requests of other sessions keep the version they have: only those that need the new
  // one wait here, and only the first of them reads it. Should the file change between the
  // look and the read, the next request sees a version that differs from the one noted and
  // reads again.
  std::lock_guard decoding(decoding_);
  {
    std::lock_guard lock(mutex_);
    if (auto kept = KeptFor(now)) return kept;
  }
  if (now && static_cast<std::size_t>(now->size) > max_file_bytes_) return TooLarge(*now);
  DrawSnapshot read = file_.ReadRecords(max_file_bytes_);
  if (now && read.state == DrawFileState::kPresent) {
    const bool settled = look_ns - now->changed_ns >= kSettledAfterNs;
    {
      // Read again while its times were fresh and found the same: the copy already shared
      // stays the only one, and its index is not built again.
      std::lock_guard lock(mutex_);
      if (snapshot_ && version_ == *now && snapshot_->records == read.records) {
        settled_ = settled;
        return snapshot_;
      }
    }
    IndexDrawSnapshot(read);
    auto snapshot = std::make_shared<const DrawSnapshot>(std::move(read));
    std::lock_guard lock(mutex_);
    version_ = *now;
    settled_ = settled;
    snapshot_ = snapshot;
    return snapshot;
  }
  IndexDrawSnapshot(read);
  return std::make_shared<const DrawSnapshot>(std::move(read));
}

// Decoded, a file of many megabytes takes several times its size; a file that no history
// comes near (a mistake, or a sparse file of a gigabyte) must not take the server's memory.
std::shared_ptr<const DrawSnapshot> DrawHistory::TooLarge(const Version& now) const {
  std::lock_guard lock(mutex_);
  if (refused_ != now) {
    refused_ = now;
    spdlog::warn(
        "{} ist mit {} MB größer als erlaubt ([Draws] MaxFileMB={}) und wird nicht "
        "gelesen{}",
        rtl::LogValue(file_.path().string()), Megabytes(static_cast<std::size_t>(now.size)),
        Megabytes(max_file_bytes_), snapshot_ ? "; die zuletzt gelesenen Ziehungen bleiben" : "");
  }
  if (snapshot_) return snapshot_;
  DrawSnapshot refused;
  refused.state = DrawFileState::kUnreadable;
  refused.error = "größer als " + std::to_string(Megabytes(max_file_bytes_)) + " MB";
  return std::make_shared<const DrawSnapshot>(std::move(refused));
}

std::string DrawHistory::Describe() const {
  const std::shared_ptr<const DrawSnapshot> snapshot = Snapshot();
  switch (snapshot->state) {
    case DrawFileState::kPresent:
      return "Ziehungen: " + std::to_string(snapshot->records.size());
    case DrawFileState::kMissing:
      return std::string("Ziehungsdatei fehlt: ") + kDrawFileName;
    case DrawFileState::kUnreadable:
      break;
  }
  return "Ziehungsdatei nicht lesbar: " + rtl::LogValue(snapshot->error);
}
