// The settings file beside the executable, which anyone with access to the folder may edit:
// any bytes read as settings, and a number is only ever a whole number or the default.
#include "rtl/ini_file.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One file per fuzzing process, rewritten for every input.
const std::filesystem::path& SettingsPath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("kugelwerk-fuzz-" + std::to_string(::getpid()) + ".ini");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::filesystem::path& path = SettingsPath();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(data, data + size);
  const std::optional<rtl::IniFile> file = rtl::IniFile::Read(path);
  if (!file) std::abort();
  (void)file->ReadInteger("Server", "Port", 81);
  (void)file->ReadString("server", "port", "");
  (void)file->ReadString("", "", "");
  std::filesystem::remove(path);
  return 0;
}
