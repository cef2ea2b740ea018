#ifndef KUGELWERK_DRAWS_DRAW_FILE_H_
#define KUGELWERK_DRAWS_DRAW_FILE_H_

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "draws/draw_record.h"

inline constexpr char kDrawFileName[] = "Zahlen08.dat";

enum class DrawFileState { kPresent, kMissing, kUnreadable };

// The whole draw file, read once for one request. Nothing keeps it longer, so a file replaced
// from outside is seen by the next request.
struct DrawSnapshot {
  DrawFileState state = DrawFileState::kMissing;
  std::vector<DrawRecord> records;  // file size / 32 records, oldest first; a remainder is ignored
  std::string error;                // for kUnreadable: what went wrong (for logs and status)
};

// Where the draw file comes from: the file itself, or bytes held in memory for tests.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual DrawSnapshot Read() const = 0;
};

// Reads the file anew on every call, without a lock, so any number of readers (and a writer
// replacing the file by rename) can be at work at once. A relative path is taken against the
// working directory.
class FileDrawSource final : public DrawSource {
 public:
  explicit FileDrawSource(std::filesystem::path path = kDrawFileName);
  DrawSnapshot Read() const override;

 private:
  std::filesystem::path path_;
};

class MemoryDrawSource final : public DrawSource {
 public:
  // The bytes of a draw file.
  explicit MemoryDrawSource(std::string bytes);
  static MemoryDrawSource Missing();
  static MemoryDrawSource Unreadable(std::string error);
  DrawSnapshot Read() const override;

 private:
  explicit MemoryDrawSource(DrawSnapshot snapshot);

  DrawSnapshot snapshot_;
};

// The snapshot's records for a reader that cannot go on without them: throws
// std::runtime_error, the input/output error of the reader, when the file is missing or
// unreadable.
const std::vector<DrawRecord>& RecordsOrThrow(const DrawSnapshot& snapshot);

// The bytes of a draw file holding `records`, for tests and tools.
std::string EncodeDrawFile(std::span<const DrawRecord> records);

#endif  // KUGELWERK_DRAWS_DRAW_FILE_H_
