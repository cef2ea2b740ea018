#ifndef KUGELWERK_DRAWS_DRAW_FILE_H_
#define KUGELWERK_DRAWS_DRAW_FILE_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "draws/draw_record.h"
#include "draws/draw_scan.h"

inline constexpr char kDrawFileName[] = "Zahlen08.dat";

enum class DrawFileState { kPresent, kMissing, kUnreadable };

class DrawMasks;

// The whole draw file as one version of it holds it; shared read-only by whoever reads it.
struct DrawSnapshot {
  DrawFileState state = DrawFileState::kMissing;
  std::vector<DrawRecord> records;  // file size / 32 records, oldest first; a remainder is ignored
  DayIndex days;                    // of `records`
  // The winning numbers of `records` made ready for the generator's draw-window filters
  // (draws/draw_masks.h), built with the snapshot and shared by each copy of it.
  std::shared_ptr<const DrawMasks> masks;
  uint64_t version = 0;  // HistoryVersion of `records`
  std::string error;     // for kUnreadable: what went wrong (for logs and status)
};

// Builds what a snapshot derives from its records (`days`, `masks`, `version`); some
// milliseconds for the whole history. Nothing for a missing or unreadable file.
void IndexDrawSnapshot(DrawSnapshot& snapshot);

// Where the draw file comes from: the file itself (draw_history.h), or bytes held in memory for
// tests. A request takes one snapshot and keeps it for all its scans.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual std::shared_ptr<const DrawSnapshot> Snapshot() const = 0;
};

// Reads the file anew on every call, without a lock, so any number of readers (and a writer
// replacing the file by rename) can be at work at once. A relative path is taken against the
// working directory.
class FileDrawSource final {
 public:
  explicit FileDrawSource(std::filesystem::path path = kDrawFileName);
  // A file of more than `max_bytes`, or one that grows past it while it is read, is unreadable.
  DrawSnapshot Read(std::size_t max_bytes = SIZE_MAX) const;
  // The same without the index (IndexDrawSnapshot), for a reader that may find it has the
  // same draws already and need not pay for the index again.
  DrawSnapshot ReadRecords(std::size_t max_bytes = SIZE_MAX) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class MemoryDrawSource final : public DrawSource {
 public:
  // The bytes of a draw file.
  explicit MemoryDrawSource(std::string bytes);
  static MemoryDrawSource Missing();
  static MemoryDrawSource Unreadable(std::string error);
  DrawSnapshot Read() const { return *snapshot_; }
  std::shared_ptr<const DrawSnapshot> Snapshot() const override { return snapshot_; }

 private:
  explicit MemoryDrawSource(DrawSnapshot snapshot);

  std::shared_ptr<const DrawSnapshot> snapshot_;
};

// The snapshot's records for a reader that cannot go on without them: throws
// std::runtime_error, the input/output error of the reader, when the file is missing or
// unreadable.
const std::vector<DrawRecord>& RecordsOrThrow(const DrawSnapshot& snapshot);

// The bytes of a draw file holding `records`, for tests and tools.
std::string EncodeDrawFile(std::span<const DrawRecord> records);

#endif  // KUGELWERK_DRAWS_DRAW_FILE_H_
