#include "server/console_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

ConsoleSink::ConsoleSink(int fd) : fd_(fd), way_(Way::kPolled) {
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  if (known && S_ISREG(info.st_mode)) {
    way_ = Way::kFile;
  } else if (known && S_ISSOCK(info.st_mode)) {
    way_ = Way::kSocket;
  } else {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    own_fd_ = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (own_fd_ >= 0) way_ = Way::kReopened;
  }
}

ConsoleSink::~ConsoleSink() {
  if (own_fd_ >= 0) close(own_fd_);
}

void ConsoleSink::sink_it_(const spdlog::details::log_msg& msg) {
  spdlog::memory_buf_t line;
  formatter_->format(msg, line);
  if (!Write(std::string_view(line.data(), line.size()))) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
  }
}

bool ConsoleSink::Write(std::string_view line) {
  int fd = fd_;
  switch (way_) {
    case Way::kFile:
      break;
    case Way::kSocket: {
      const ssize_t sent = send(fd_, line.data(), line.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      return sent == static_cast<ssize_t>(line.size());
    }
    case Way::kReopened:
      fd = own_fd_;
      break;
    case Way::kPolled: {
      pollfd room{.fd = fd_, .events = POLLOUT, .revents = 0};
      if (poll(&room, 1, 0) != 1 || !(room.revents & POLLOUT)) return false;
      break;
    }
  }
  // A line up to the pipe's atomic size goes whole or not at all; a longer one, or one to a
  // terminal, may go in part, and the rest is left out rather than waited for.
  while (!line.empty()) {
    const ssize_t written = write(fd, line.data(), line.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    line.remove_prefix(static_cast<std::size_t>(written));
    if (way_ != Way::kFile && !line.empty()) return false;
  }
  return true;
}
