#ifndef KUGELWERK_RTL_ATOMIC_FILE_H_
#define KUGELWERK_RTL_ATOMIC_FILE_H_

#include <filesystem>
#include <string_view>

namespace rtl {

// Replaces (or creates) the file at `path` with `contents` so that a reader sees either the
// old file or the whole new one, never a part: the bytes go to a temporary file beside it,
// which is then renamed over it. Throws std::system_error naming the path when this fails;
// the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace rtl

#endif  // KUGELWERK_RTL_ATOMIC_FILE_H_
