/*
 * Creates a uniquely named directory with mkdtemp, which fills in the "XXXXXX" inside `name`'s own
 * buffer. The destructor removes the directory with everything in it and ignores any error.
 */
#include "rtl/scoped_temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace rtl {

ScopedTempDir::ScopedTempDir() {
  std::string name = (std::filesystem::temp_directory_path() / "kugelwerk-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), "cannot create " + name);
  }
  path_ = name;
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;  // a destructor has no one to tell
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace rtl
