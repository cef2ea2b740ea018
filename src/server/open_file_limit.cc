/*
 * Raises the soft limit of open files to the hard limit and derives from the resulting count how
 * many connections the server may hold. A reserve of files always stays free for the server's own
 * use. ConnectionCap takes the count that RaiseOpenFileLimit returned.
 */
#include "server/open_file_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace {

constexpr std::size_t kFilesKeptFree = 64;

}  // namespace

std::size_t RaiseOpenFileLimit() {
  rlimit limit{};
  // A failed query falls back to 1024, so ConnectionCap still gets a finite count.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    // If setrlimit refuses, the old soft limit stays in force and is what gets returned.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  // An unlimited hard limit still ends somewhere: the connections' own cap bounds it.
  return limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 20 : limit.rlim_cur;
}

int ConnectionCap(int wanted, std::size_t open_files) {
  // Above 128 files, 64 stay free, so 1024 files give room for 960 connections; at 128 or fewer,
  // half stay free, so 100 files give 50.
  const std::size_t room =
      open_files > 2 * kFilesKeptFree ? open_files - kFilesKeptFree : open_files / 2;
  // A wanted count below 1 counts as 1, so 0 yields one connection.
  return static_cast<int>(std::min<std::size_t>(std::max(wanted, 1), room));
}
