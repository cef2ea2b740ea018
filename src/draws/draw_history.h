// The draw file decoded once per version and shared, read-only, by every request and
// session. Each request asks the file system whether the file is still the one decoded (same
// device, inode, size and modification time); a file changed or replaced from outside is
// read by the next request, as if nothing were kept. Only one request decodes a new version:
// the others that see it meanwhile wait for that one and share what it decoded, so a new
// file costs its memory once however many clicks come at once. A version changed in the last
// two seconds, whose times may not yet tell it from the next, is read again by each request
// (one at a time) until they have settled, and shared as long as its draws are the same. A missing or unreadable file is never kept: each request reads it anew and reports
// what it finds. A file larger than the limit is not read at all: the last good history stays,
// and the log says why.
#ifndef KUGELWERK_DRAWS_DRAW_HISTORY_H_
#define KUGELWERK_DRAWS_DRAW_HISTORY_H_

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "draws/draw_file.h"

class DrawHistory final : public DrawSource {
 public:
  // The default of [Draws] MaxFileMB: some 2 million draws, a hundred times the history.
  static constexpr std::size_t kDefaultMaxFileBytes = std::size_t{64} << 20;

  explicit DrawHistory(std::filesystem::path path = kDrawFileName,
                       std::size_t max_file_bytes = kDefaultMaxFileBytes);
  std::shared_ptr<const DrawSnapshot> Snapshot() const override;
  // Set once the settings are read, before the server takes requests.
  void LimitFileSize(std::size_t max_file_bytes) { max_file_bytes_ = max_file_bytes; }
  // The file's state in a line, for the health check.
  std::string Describe() const;

 private:
  struct Version {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const Version&) const = default;
  };

  // Under mutex_: the snapshot decoded for `now`, if that is still the one kept and its times
  // had settled when it was read.
  std::shared_ptr<const DrawSnapshot> KeptFor(const std::optional<Version>& now) const;
  std::shared_ptr<const DrawSnapshot> TooLarge(const Version& now) const;

  const FileDrawSource file_;
  std::atomic<std::size_t> max_file_bytes_;
  mutable std::mutex decoding_;  // held by the one request that reads a new version
  mutable std::mutex mutex_;     // guards the fields below; never held while reading
  mutable Version version_;
  mutable bool settled_ = false;  // version_ was read at least two seconds after its change
  mutable std::shared_ptr<const DrawSnapshot> snapshot_;  // the last good history
  mutable std::optional<Version> refused_;                // the last too large version logged
};

#endif  // KUGELWERK_DRAWS_DRAW_HISTORY_H_
