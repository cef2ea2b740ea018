// A sink that gathers its lines in memory and hands them to another sink in one batch every
// kBatchInterval, from a thread of its own. A line logged costs a copy into memory under a lock
// that nothing holds for longer; no logging thread writes a file or wakes another thread (a
// request log written line by line cost every request a wake-up and a system call). What
// waits for its batch is bounded: past `max_bytes` a line is dropped and counted instead.
#ifndef KUGELWERK_SERVER_BATCHED_SINK_H_
#define KUGELWERK_SERVER_BATCHED_SINK_H_

#include <spdlog/sinks/base_sink.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class BatchedSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Well within the second in which a request's line is to be in its file.
  static constexpr std::chrono::milliseconds kBatchInterval{250};

  // `target` gets the batches as lines already formatted: its own pattern is set to pass them
  // on unchanged.
  BatchedSink(std::shared_ptr<spdlog::sinks::sink> target, std::size_t max_bytes);
  // Hands on what is still gathered.
  ~BatchedSink() override;
  BatchedSink(const BatchedSink&) = delete;
  BatchedSink& operator=(const BatchedSink&) = delete;

  // Lines dropped so far because the batch was full.
  std::size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  // Asks for the next batch at once, without waiting for it.
  void flush_() override;

 private:
  void HandOn();
  void HandOnEveryInterval();

  const std::shared_ptr<spdlog::sinks::sink> target_;
  const std::size_t max_bytes_;
  std::string gathered_;  // under base_sink's mutex
  std::atomic<std::size_t> dropped_ = 0;
  std::mutex hand_on_mutex_;  // one batch at a time, in order
  std::mutex wake_mutex_;
  std::condition_variable wake_;
  bool hurry_ = false;     // under wake_mutex_
  bool stopping_ = false;  // under wake_mutex_
  std::thread thread_;
};

#endif  // KUGELWERK_SERVER_BATCHED_SINK_H_
