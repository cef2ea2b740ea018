/*
 * Tests IniFile and WriteIniFile on real files in a ScopedTempDir, each test building its own. The
 * fixture writes a text byte for byte to one fixed name and reads a file back whole, so both what
 * the parser sees and what the writer produced are exact. The cases cover a missing file, names in
 * any case with CRLF line ends and a comment line, and defaults for missing or non-numeric values.
 * They also cover duplicate keys, a directory standing where the file should be, a write then read
 * round trip, and a write into a directory that does not exist.
 */
#include "rtl/ini_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "rtl/scoped_temp_dir.h"

namespace rtl {
namespace {

class IniFileTest : public testing::Test {
 protected:
  // Binary mode keeps "\r\n" as written, so the parser sees CRLF line ends; each call overwrites
  // the same file.
  std::filesystem::path WriteText(const std::string& text) {
    const std::filesystem::path path = dir_.path() / "Kugelwerk.ini";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // rdbuf() copies the whole file, with no translation of line ends.
  static std::string ReadText(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  ScopedTempDir dir_;
};

TEST_F(IniFileTest, MissingFileIsNoFile) {
  EXPECT_FALSE(IniFile::Read(dir_.path() / "Kugelwerk.ini").has_value());
}

TEST_F(IniFileTest, ReadsValuesWhateverTheCaseOfNames) {
  // Also checks that blanks around "=" are dropped and that the ';' line is skipped.
  const auto ini = IniFile::Read(WriteText(
      "; comment\r\n[Server]\r\nPort = 8080\r\n\r\n[SQL]\r\nParamFile=\r\nDrivername=MySQL\r\n"));
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(ini->ReadInteger("Server", "Port", 82), 8080);
  EXPECT_EQ(ini->ReadInteger("server", "PORT", 82), 8080);
  EXPECT_EQ(ini->ReadString("sql", "drivername", "x"), "MySQL");
  // An empty value is present, so it wins over the default.
  EXPECT_EQ(ini->ReadString("SQL", "ParamFile", "x"), "");
}

TEST_F(IniFileTest, MissingOrNonNumericValuesGiveTheDefault) {
  const auto ini =
      IniFile::Read(WriteText("[Server]\nName=Kugelwerk\nEmpty=\nHex=0x51\nHuge=99999999999\nPortX="
                              "81\n[Other]\nPort=81\n"));
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(ini->ReadInteger("Server", "Port", 82), 82);
  EXPECT_EQ(ini->ReadInteger("Server", "Name", 82), 82);
  EXPECT_EQ(ini->ReadInteger("Server", "Empty", 82), 82);
  EXPECT_EQ(ini->ReadInteger("Server", "Hex", 82), 82);
  EXPECT_EQ(ini->ReadInteger("Server", "Huge", 82), 82);
  EXPECT_EQ(ini->ReadInteger("Nowhere", "Port", 82), 82);
  EXPECT_EQ(ini->ReadString("Server", "Missing", "fallback"), "fallback");
}

TEST_F(IniFileTest, FirstOfTwoEqualKeysCounts) {
  // "Port" and "port" fold to the same key, and emplace keeps the first, 81.
  const auto ini = IniFile::Read(WriteText("[Server]\nPort=81\nport=90\n"));
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(ini->ReadInteger("Server", "Port", 82), 81);
}

TEST_F(IniFileTest, UnreadableFileReadsAsEmptyAndSaysSo) {
  // A directory passes the existence check in Read, yet reading it fails.
  std::filesystem::create_directory(dir_.path() / "Kugelwerk.ini");
  const auto ini = IniFile::Read(dir_.path() / "Kugelwerk.ini");
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(ini->ReadInteger("Server", "Port", 82), 82);
  EXPECT_TRUE(ini->unreadable());
  std::filesystem::remove(dir_.path() / "Kugelwerk.ini");
  // WriteText writes to the same name, so this is possible only once the directory is gone.
  EXPECT_FALSE(IniFile::Read(WriteText("[Server]\nPort=81\n"))->unreadable());
}

TEST_F(IniFileTest, WritesSectionsInOrderOfFirstAppearance) {
  const std::filesystem::path path = dir_.path() / "Kugelwerk.ini";
  WriteIniFile(
      path, {{"Server", "Port", "81"}, {"SQL", "ParamFile", ""}, {"SQL", "Drivername", "MySQL"}});
  // Shows the blank line between sections and an empty value written as "ParamFile=".
  EXPECT_EQ(ReadText(path), "[Server]\nPort=81\n\n[SQL]\nParamFile=\nDrivername=MySQL\n");

  const auto ini = IniFile::Read(path);
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(ini->ReadInteger("Server", "Port", 82), 81);
  EXPECT_EQ(ini->ReadString("SQL", "Drivername", ""), "MySQL");
}

TEST_F(IniFileTest, WritingWhereNoFileCanBeIsAnErrorNamingThePath) {
  const std::filesystem::path path = dir_.path() / "missing" / "Kugelwerk.ini";
  try {
    WriteIniFile(path, {{"Server", "Port", "81"}});
    // Reached only when WriteIniFile does not throw.
    FAIL() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr(path.string()));
  }
}

}  // namespace
}  // namespace rtl
