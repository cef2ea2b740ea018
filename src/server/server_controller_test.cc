#include "server/server_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rtl/scoped_temp_dir.h"

namespace {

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
  EXPECT_EQ(controller.Port, 81);
  EXPECT_EQ(ReadFile(dir.path() / "kugelwerk.ini"),
            "[Server]\nPort=81\n\n[SQL]\nParamFile=\nDrivername=MySQL\n");
}

TEST(ServerController, PortComesFromTheFileAndDefaultsTo82) {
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

TEST(ServerController, UnwritableSettingsFileFailsTheStart) {
  TIWServerController controller("/proc/kugelwerk-nowhere/kugelwerk.ini");
  EXPECT_THROW(controller.IWServerControllerBaseCreate(), std::system_error);
}

}  // namespace
