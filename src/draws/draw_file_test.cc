/*
 * Exercises FileDrawSource and MemoryDrawSource against files written into a temporary directory.
 * Records encoded with EncodeDrawFile must read back equal and in order, a trailing partial record
 * is dropped, and an empty file counts as present. A missing path, a directory or a named pipe in
 * the file's place give the missing or unreadable state. Further cases check that a relative path
 * is resolved against the working directory and that each Read sees the file as it is at that
 * moment.
 */
#include "draws/draw_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "rtl/scoped_temp_dir.h"

namespace {

std::vector<DrawRecord> ThreeDraws() {
  return {{41171, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}},
          {41174, {4, 11, 19, 27, 33, 45, 8, 7}, {3, 8, 0, 5, 2, 9, 1}, {6, 4, 0, 2, 7, 5}},
          {41178, {9, 10, 11, 12, 13, 14, 15, 0}, {1}, {9}}};
}

class DrawFileTest : public testing::Test {
 protected:
  // Truncates and rewrites path_ on each call, so a second call replaces the earlier content in
  // place.
  std::filesystem::path WriteFile(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }

  rtl::ScopedTempDir dir_;
  // Relies on dir_ being declared above it, so that dir_ is constructed first.
  std::filesystem::path path_ = dir_.path() / kDrawFileName;
};

TEST_F(DrawFileTest, ReadsEveryRecordInOrder) {
  const std::vector<DrawRecord> draws = ThreeDraws();
  const DrawSnapshot snapshot = FileDrawSource(WriteFile(EncodeDrawFile(draws))).Read();
  EXPECT_EQ(snapshot.state, DrawFileState::kPresent);
  EXPECT_EQ(snapshot.records, draws);
}

TEST_F(DrawFileTest, RemainderBelowOneRecordIsIgnored) {
  const std::vector<DrawRecord> draws = ThreeDraws();
  // Five bytes are less than one record, so both sources must return exactly the three records.
  const std::string bytes = EncodeDrawFile(draws) + std::string(5, '\x2a');
  ASSERT_EQ(bytes.size(), 32u * 3 + 5);
  EXPECT_EQ(FileDrawSource(WriteFile(bytes)).Read().records, draws);
  EXPECT_EQ(MemoryDrawSource(bytes).Read().records, draws);
}

TEST_F(DrawFileTest, EmptyFileIsPresentWithoutRecords) {
  const DrawSnapshot snapshot = FileDrawSource(WriteFile("")).Read();
  EXPECT_EQ(snapshot.state, DrawFileState::kPresent);
  EXPECT_TRUE(snapshot.records.empty());
}

TEST_F(DrawFileTest, MissingFileIsMissing) {
  const DrawSnapshot snapshot = FileDrawSource(path_).Read();
  EXPECT_EQ(snapshot.state, DrawFileState::kMissing);
  EXPECT_TRUE(snapshot.records.empty());
  EXPECT_EQ(MemoryDrawSource::Missing().Read().state, DrawFileState::kMissing);
}

TEST_F(DrawFileTest, DirectoryInPlaceOfTheFileIsUnreadable) {
  std::filesystem::create_directory(path_);
  const DrawSnapshot snapshot = FileDrawSource(path_).Read();
  EXPECT_EQ(snapshot.state, DrawFileState::kUnreadable);
  EXPECT_TRUE(snapshot.records.empty());
  EXPECT_NE(snapshot.error.find(kDrawFileName), std::string::npos) << snapshot.error;
}

TEST_F(DrawFileTest, NamedPipeInPlaceOfTheFileIsUnreadableWithoutWaitingForAWriter) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  std::future<DrawSnapshot> read =
      std::async(std::launch::async, [this] { return FileDrawSource(path_).Read(); });
  // A reader stuck in open() would wait for ever; a writer coming and going frees it, so
  // that a failing run ends.
  const bool returned_alone = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // Opened non-blocking, this succeeds while a reader waits, which releases that reader's open;
  // the descriptor is closed at once.
  if (!returned_alone) ::close(::open(path_.c_str(), O_WRONLY | O_NONBLOCK));
  const DrawSnapshot snapshot = read.get();
  EXPECT_TRUE(returned_alone);
  EXPECT_EQ(snapshot.state, DrawFileState::kUnreadable);
}

TEST_F(DrawFileTest, RelativePathIsTakenAgainstTheWorkingDirectory) {
  WriteFile(EncodeDrawFile(ThreeDraws()));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const DrawSnapshot snapshot = FileDrawSource().Read();
  // Restored at once, since the working directory is process-wide and the temporary directory is
  // removed afterwards.
  std::filesystem::current_path(before);
  EXPECT_EQ(snapshot.records.size(), 3u);
}

TEST_F(DrawFileTest, FileReplacedBetweenReadsIsSeenAnew) {
  const FileDrawSource source(WriteFile(EncodeDrawFile(ThreeDraws())));
  EXPECT_EQ(source.Read().records.size(), 3u);
  // One default-built record; the same source, which holds only its path, must report the new
  // count.
  WriteFile(EncodeDrawFile(std::vector<DrawRecord>(1)));
  EXPECT_EQ(source.Read().records.size(), 1u);
}

TEST(MemoryDrawSource, UnreadableCarriesItsError) {
  const DrawSnapshot snapshot = MemoryDrawSource::Unreadable("kaputt").Read();
  EXPECT_EQ(snapshot.state, DrawFileState::kUnreadable);
  EXPECT_EQ(snapshot.error, "kaputt");
}

}  // namespace
