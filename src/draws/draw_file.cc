/*
 * Turns the draw file's bytes into snapshots and back. FileDrawSource::Read opens the path through
 * ReadOnlyFile, checks that it is a plain file within max_bytes, and reads it whole. It then cuts
 * the bytes into fixed-size records with DecodeRecords and builds the derived index with
 * IndexDrawSnapshot; ReadRecords stops before the index. MemoryDrawSource runs the same decode and
 * index on bytes held in memory, and EncodeDrawFile writes records back in the same layout.
 * RecordsOrThrow turns the missing and unreadable states into exceptions.
 */
#include "draws/draw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "draws/draw_masks.h"
#include "draws/history_version.h"

namespace {

// Takes whole records only: with 32-byte records, 101 bytes give three records and the last 5
// bytes are dropped. The loop compares the bytes left rather than offset plus record size, and
// offset never passes bytes.size(), so the subtraction cannot wrap.
DrawSnapshot DecodeRecords(std::string_view bytes) {
  DrawSnapshot snapshot;
  snapshot.state = DrawFileState::kPresent;
  snapshot.records.reserve(bytes.size() / kDrawRecordSize);
  std::array<std::byte, kDrawRecordSize> record;
  for (std::size_t offset = 0; bytes.size() - offset >= kDrawRecordSize;
       offset += kDrawRecordSize) {
    std::memcpy(record.data(), bytes.data() + offset, kDrawRecordSize);
    snapshot.records.push_back(DecodeDrawRecord(record));
  }
  return snapshot;
}

DrawSnapshot UnreadableSnapshot(std::string error) {
  DrawSnapshot snapshot;
  snapshot.state = DrawFileState::kUnreadable;
  snapshot.error = std::move(error);
  return snapshot;
}

DrawSnapshot FileError(const std::filesystem::path& path, int error) {
  return UnreadableSnapshot(path.string() + ": " + std::generic_category().message(error));
}

// Owns one descriptor and closes it on destruction; copying is deleted so that it is closed only
// once. fd() is negative when open failed, and errno is then left as open set it.
class ReadOnlyFile {
 public:
  // Opened without blocking: opening a named pipe would otherwise wait for a writer. Only a
  // plain file is read, and for plain files the flag changes nothing.
  explicit ReadOnlyFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void IndexDrawSnapshot(DrawSnapshot& snapshot) {
  if (snapshot.state != DrawFileState::kPresent) return;
  snapshot.days = DayIndex(snapshot.records);
  snapshot.masks = std::make_shared<const DrawMasks>(snapshot.records);
  snapshot.version = HistoryVersion(snapshot.records);
}

FileDrawSource::FileDrawSource(std::filesystem::path path) : path_(std::move(path)) {}

DrawSnapshot FileDrawSource::Read(std::size_t max_bytes) const {
  DrawSnapshot snapshot = ReadRecords(max_bytes);
  IndexDrawSnapshot(snapshot);
  return snapshot;
}

DrawSnapshot FileDrawSource::ReadRecords(std::size_t max_bytes) const {
  const ReadOnlyFile file(path_);
  if (file.fd() < 0) {
    // A default snapshot is kMissing; errno still holds open's result, since only the open call
    // ran in the constructor.
    if (errno == ENOENT) return {};
    return FileError(path_, errno);
  }
  struct stat info;
  if (::fstat(file.fd(), &info) != 0) return FileError(path_, errno);
  // Anything but a plain file (a folder, a pipe that would block) is no draw file.
  if (!S_ISREG(info.st_mode)) return UnreadableSnapshot(path_.string() + ": keine Datei");
  const auto too_large = [&] {
    return UnreadableSnapshot(path_.string() + ": größer als " + std::to_string(max_bytes >> 20) +
                              " MB");
  };
  // Checked before the buffer is allocated, so a file over the limit costs no memory.
  if (static_cast<std::size_t>(info.st_size) > max_bytes) return too_large();
  // Read in one piece of the file's size; one byte more shows whether it grew meanwhile.
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled > max_bytes) return too_large();
    // Growth is capped at max_bytes + 1, one byte past the limit, so filling that byte proves the
    // file too large. With max_bytes 96 and a 64-byte file that grew meanwhile: the 65-byte buffer
    // fills, is resized to 97 instead of 130, and once 97 bytes are read the check above returns
    // too_large.
    if (filled == bytes.size())
      bytes.resize(bytes.size() * 2 > max_bytes ? max_bytes + 1 : bytes.size() * 2);
    const ssize_t count = ::read(file.fd(), bytes.data() + filled, bytes.size() - filled);
    // A return of zero is end of file; EINTR retries the read, and any other failure makes the
    // snapshot unreadable.
    if (count == 0) break;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return FileError(path_, errno);
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return DecodeRecords(bytes);
}

MemoryDrawSource::MemoryDrawSource(std::string bytes) {
  DrawSnapshot snapshot = DecodeRecords(bytes);
  IndexDrawSnapshot(snapshot);
  snapshot_ = std::make_shared<const DrawSnapshot>(std::move(snapshot));
}

MemoryDrawSource::MemoryDrawSource(DrawSnapshot snapshot)
    : snapshot_(std::make_shared<const DrawSnapshot>(std::move(snapshot))) {}

MemoryDrawSource MemoryDrawSource::Missing() { return MemoryDrawSource(DrawSnapshot{}); }

MemoryDrawSource MemoryDrawSource::Unreadable(std::string error) {
  return MemoryDrawSource(UnreadableSnapshot(std::move(error)));
}

std::string EncodeDrawFile(std::span<const DrawRecord> records) {
  std::string bytes;
  bytes.reserve(records.size() * kDrawRecordSize);
  for (const DrawRecord& record : records) {
    const std::array<std::byte, kDrawRecordSize> encoded = EncodeDrawRecord(record);
    bytes.append(kDrawRecordSize, '\0');
    std::memcpy(bytes.data() + bytes.size() - kDrawRecordSize, encoded.data(), kDrawRecordSize);
  }
  return bytes;
}

const std::vector<DrawRecord>& RecordsOrThrow(const DrawSnapshot& snapshot) {
  switch (snapshot.state) {
    case DrawFileState::kPresent:
      return snapshot.records;
    case DrawFileState::kMissing:
      throw std::runtime_error(std::string("E/A-Fehler: ") + kDrawFileName + " nicht vorhanden");
    case DrawFileState::kUnreadable:
      break;
  }
  throw std::runtime_error(std::string("E/A-Fehler: ") + kDrawFileName +
                           " nicht lesbar: " + snapshot.error);
}
