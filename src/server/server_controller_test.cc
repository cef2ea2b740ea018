/*
 * Tests the controller's settings handling against files written into temporary directories. A
 * missing file must be created with the designed port, and an existing one must be read without
 * being rewritten. Ports outside the socket range must stop the start with a German message.
 * Limits, log rotation and the shop address must fall back to their defaults on bad values. Each
 * case builds its own directory and controller, so no file carries over from one case to the next.
 */
#include "server/server_controller.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "rtl/scoped_temp_dir.h"
#include "server/session_settings.h"

namespace {

// Reads the whole file into a string, so its contents can be compared with the expected text byte
// for byte.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ServerController, MissingSettingsFileIsWrittenWithTheDesignedPort) {
  rtl::ScopedTempDir dir;
  TIWServerController controller(dir.path() / "kugelwerk.ini");
  controller.IWServerControllerBaseCreate();
  // The port is 81 only because no file existed; an existing file without the key would give 82.
  EXPECT_EQ(controller.Port, 81);
  EXPECT_EQ(ReadFile(dir.path() / "kugelwerk.ini"),
            "[Server]\nPort=81\n\n[SQL]\nParamFile=\nDrivername=MySQL\n");
}

TEST(ServerController, PortComesFromTheFileAndDefaultsTo82) {
  // Three of the four cases lack a usable Port key, the empty file among them, and each of those
  // must give 82 while the file stays exactly as written.
  const struct {
    const char* contents;
    int port;
  } cases[] = {
      {"[Server]\nPort=8081\n", 8081},
      {"[Server]\nHost=x\n", 82},
      {"[Server]\nPort=achtzig\n", 82},
      {"", 82},
  };
  for (const auto& c : cases) {
    rtl::ScopedTempDir dir;
    const auto ini = dir.path() / "kugelwerk.ini";
    std::ofstream(ini) << c.contents;
    TIWServerController controller(ini);
    controller.IWServerControllerBaseCreate();
    EXPECT_EQ(controller.Port, c.port) << c.contents;
    EXPECT_EQ(ReadFile(ini), c.contents) << "the file stays as it was";
  }
}

TEST(ServerController, PortNoSocketCanHaveFailsTheStartInGerman) {
  // 0 and -1 lie below the allowed range, and 65536 and 99999 above it. The message must name both
  // the port and the file path.
  for (const char* port : {"0", "-1", "65536", "99999"}) {
    rtl::ScopedTempDir dir;
    const auto ini = dir.path() / "kugelwerk.ini";
    std::ofstream(ini) << "[Server]\nPort=" << port << "\n";
    TIWServerController controller(ini);
    try {
      controller.IWServerControllerBaseCreate();
      ADD_FAILURE() << port << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Ungültiger Port " + std::string(port) + " in " +
                                           ini.string() + ": erlaubt sind 1 bis 65535");
    }
  }
  // The bounds themselves, 1 and 65535, are accepted.
  for (const int port : {1, 65535}) {
    rtl::ScopedTempDir dir;
    std::ofstream(dir.path() / "kugelwerk.ini") << "[Server]\nPort=" << port << "\n";
    TIWServerController controller(dir.path() / "kugelwerk.ini");
    controller.IWServerControllerBaseCreate();
    EXPECT_EQ(controller.Port, port);
  }
}

TEST(ServerController, UnreadableSettingsFileIsLoggedAndRunsOn82) {
  rtl::ScopedTempDir dir;
  const auto ini = dir.path() / "kugelwerk.ini";
  // A directory in place of the file counts as existing, so nothing is written over it, yet it
  // cannot be read as a file.
  std::filesystem::create_directory(ini);  // unreadable even for root
  std::ostringstream log;
  const auto previous = spdlog::default_logger();
  // The default logger is swapped for one that writes into a string, so the warning can be
  // searched for; the previous logger is put back right after the call.
  spdlog::set_default_logger(std::make_shared<spdlog::logger>(
      "test", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
  TIWServerController controller(ini);
  controller.IWServerControllerBaseCreate();
  spdlog::set_default_logger(previous);
  EXPECT_EQ(controller.Port, 82);
  EXPECT_NE(log.str().find("Einstellungsdatei " + ini.string() + " nicht lesbar"),
            std::string::npos)
      << log.str();
}

TEST(ServerController, LimitsComeFromTheFileOrTheirDefaults) {
  rtl::ScopedTempDir dir;
  const auto ini = dir.path() / "kugelwerk.ini";
  // Each value tests one rule. 250 is taken as given, MaxConnections 0 is below 1 and keeps the
  // default, and 9000 MB is cut to 4096. MaxSizeMB 2 is taken, while Files=viele is no number and
  // keeps the default.
  std::ofstream(ini) << "[Server]\nPort=8081\nRequestBudgetMs=250\nMaxConnections=0\n"
                        "LongTasksPerAddress=5\n[Draws]\nMaxFileMB=9000\n"
                        "[Log]\nMaxSizeMB=2\nFiles=viele\n";
  TIWServerController controller(ini);
  controller.IWServerControllerBaseCreate();
  EXPECT_EQ(controller.Limits.request_budget, std::chrono::milliseconds(250));
  EXPECT_EQ(controller.Limits.max_connections, ServerLimits{}.max_connections);
  EXPECT_EQ(controller.Limits.long_tasks_per_address, 5);
  EXPECT_EQ(controller.Limits.draw_file_max_bytes, std::size_t{4096} << 20) << "at most 4 GB";
  // ReadLogRotation takes the path and reads the file itself; a missing file yields the defaults,
  // as the last check shows.
  const LogRotation rotation = ReadLogRotation(ini);
  EXPECT_EQ(rotation.max_size_bytes, 2u << 20);
  EXPECT_EQ(rotation.files, LogRotation{}.files);
  EXPECT_EQ(ReadLogRotation(dir.path() / "missing.ini").files, LogRotation{}.files);
}

TEST(ServerController, ShopIsAPlainHttpAddressOrNone) {
  // A file without the section and an empty value both give no shop. The https address is kept
  // without its trailing slash, and the javascript: value is rejected, which also gives no shop.
  const struct {
    const char* contents;
    const char* shop;
  } cases[] = {
      {"[Server]\nPort=8081\n", ""},
      {"[Shop]\nBaseUrl=\n", ""},
      {"[Shop]\nBaseUrl=https://shop.lotto.test/\n", "https://shop.lotto.test"},
      {"[Shop]\nBaseUrl=javascript:alert(1)\n", ""},
  };
  for (const auto& c : cases) {
    rtl::ScopedTempDir dir;
    const auto ini = dir.path() / "kugelwerk.ini";
    std::ofstream(ini) << c.contents;
    TIWServerController controller(ini);
    controller.IWServerControllerBaseCreate();
    EXPECT_EQ(controller.ShopBaseUrl, c.shop) << c.contents;
  }
}

TEST(ServerController, UnwritableSettingsFileFailsTheStart) {
  // No file can be created under /proc, so writing the missing settings file fails and the
  // std::system_error reaches the caller.
  TIWServerController controller("/proc/kugelwerk-nowhere/kugelwerk.ini");
  EXPECT_THROW(controller.IWServerControllerBaseCreate(), std::system_error);
}

}  // namespace

TEST(SessionSettings, MaxMemoryMBHoldsSessionsAtWhatASessionInUseCosts) {
  SessionSettings settings;
  settings.MaxMemoryMB = 16;
  // 256 sessions at 64 KB each grew the process by three times the ceiling.
  EXPECT_EQ(SessionCeiling(settings), 16u * 1024 / 224);
  // 16 MB is 16384 KB, and 16384 / 224 gives 73 sessions; a MaxSessions of 10, being lower, brings
  // the ceiling down to 10.
  settings.MaxSessions = 10;
  EXPECT_EQ(SessionCeiling(settings), 10u);
}
