#ifndef KUGELWERK_RTL_SCOPED_TEMP_DIR_H_
#define KUGELWERK_RTL_SCOPED_TEMP_DIR_H_

#include <filesystem>

namespace rtl {

// A new, empty directory of its own under the system's temporary directory, removed with all
// it holds when the object goes away. Tests build their files in one.
class ScopedTempDir {
 public:
  // Throws std::system_error when no directory can be made.
  ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rtl

#endif  // KUGELWERK_RTL_SCOPED_TEMP_DIR_H_
