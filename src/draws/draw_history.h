// The draw file decoded once per version and shared, read-only, by every request and
// session. Each request asks the file system whether the file is still the one decoded (same
// device, inode, size and modification time); a file changed or replaced from outside is
// read by the next request, as if nothing were kept. A missing or unreadable file is never
// kept: each request reads it anew and reports what it finds; nor is a version changed in the
// last two seconds, whose times may not yet tell it from the next.
#ifndef KUGELWERK_DRAWS_DRAW_HISTORY_H_
#define KUGELWERK_DRAWS_DRAW_HISTORY_H_

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "draws/draw_file.h"

class DrawHistory final : public DrawSource {
 public:
  explicit DrawHistory(std::filesystem::path path = kDrawFileName);
  std::shared_ptr<const DrawSnapshot> Snapshot() const override;

 private:
  struct Version {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const Version&) const = default;
  };

  const FileDrawSource file_;
  mutable std::mutex mutex_;
  mutable Version version_;
  mutable std::shared_ptr<const DrawSnapshot> snapshot_;
};

#endif  // KUGELWERK_DRAWS_DRAW_HISTORY_H_
