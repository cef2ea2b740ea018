#include "rtl/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace rtl {
namespace {

// The bytes on their way to `target`: a file beside it, closed and removed unless it was
// renamed into place. Errors name the target, the file the caller asked for.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target)
      // The process id keeps two writers of the same file apart.
      : target_(target), path_(target.string() + ".tmp" + std::to_string(::getpid())) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) ThrowLastError("cannot create");
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }

  void Write(std::string_view contents) {
    while (!contents.empty()) {
      const ssize_t written = ::write(fd_, contents.data(), contents.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) ThrowLastError("cannot write");
      contents.remove_prefix(static_cast<std::size_t>(written));
    }
    // Durable before the rename makes it visible, so a crash cannot leave an empty file.
    if (::fsync(fd_) != 0) ThrowLastError("cannot write");
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowLastError("cannot write");
  }

  void RenameIntoPlace() {
    if (::rename(path_.c_str(), target_.c_str()) != 0) ThrowLastError("cannot replace");
    renamed_ = true;
  }

 private:
  [[noreturn]] void ThrowLastError(const char* what) const {
    const int error = errno;  // before anything below can change it
    throw std::system_error(error, std::generic_category(),
                            std::string(what) + " " + target_.string());
  }

  std::filesystem::path target_;
  std::filesystem::path path_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  TemporaryFile temporary(path);
  temporary.Write(contents);
  temporary.RenameIntoPlace();
}

}  // namespace rtl
