// The console as the control window, written without ever waiting for it. A console that
// nobody reads (a pipe to a stuck process, a terminal paused with Ctrl+S, a stalled journal)
// must not hold up the log thread, and with it every request and the stop: a line the
// console has no room for is left out there and counted; the log file still gets it.
#ifndef KUGELWERK_SERVER_CONSOLE_SINK_H_
#define KUGELWERK_SERVER_CONSOLE_SINK_H_

#include <spdlog/sinks/base_sink.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string_view>

class ConsoleSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Writes to `fd` (standard output in the server), which stays open and the caller's.
  explicit ConsoleSink(int fd);
  ~ConsoleSink() override;
  ConsoleSink(const ConsoleSink&) = delete;
  ConsoleSink& operator=(const ConsoleSink&) = delete;

  // Lines left out since the start because the console had no room.
  std::size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override {}

 private:
  // How a line reaches the console without waiting, by the kind of file it is.
  enum class Way {
    kFile,      // a regular file never keeps a writer waiting for long
    kSocket,    // the journal: sent with MSG_DONTWAIT
    kReopened,  // a pipe or terminal opened once more, on a description of our own that
                // does not block (the shared one belongs to the shell as well)
    kPolled,    // nothing else worked: written only when poll() says there is room
  };
  bool Write(std::string_view line);

  int fd_;
  int own_fd_ = -1;
  Way way_;
  std::atomic<std::size_t> dropped_ = 0;
};

#endif  // KUGELWERK_SERVER_CONSOLE_SINK_H_
