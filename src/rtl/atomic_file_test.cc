/*
 * Checks that a replace leaves exactly the new bytes and nothing beside them, and that a failed
 * replace leaves the target as it was and removes the temporary file.
 */
#include "rtl/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "rtl/scoped_temp_dir.h"

namespace rtl {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ostringstream text;
  // Read in binary, so that the NUL byte of the second test comes back as written.
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

int FileCount(const std::filesystem::path& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++count;
  return count;
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingElse) {
  ScopedTempDir dir;
  const std::filesystem::path path = dir.path() / "Zahlen08.dat";
  WriteFileAtomically(path, "old contents");
  // Built with its length of 9, since a C string would end at the NUL.
  WriteFileAtomically(path, std::string("new\0bytes", 9));
  EXPECT_EQ(ReadText(path), std::string("new\0bytes", 9));
  // One entry in the directory means the temporary file did not stay behind.
  EXPECT_EQ(FileCount(dir.path()), 1);
}

TEST(AtomicFile, FailedReplaceKeepsTheOldAndRemovesTheTemporaryFile) {
  ScopedTempDir dir;
  // A directory in the way: the temporary file is written, the rename fails.
  const std::filesystem::path path = dir.path() / "Zahlen08.dat";
  std::filesystem::create_directory(path);
  std::ofstream(path / "keep") << "x";
  EXPECT_THROW(WriteFileAtomically(path, "new"), std::system_error);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Still one entry: the temporary file was removed after the rename failed.
  EXPECT_EQ(FileCount(dir.path()), 1);
}

}  // namespace
}  // namespace rtl
