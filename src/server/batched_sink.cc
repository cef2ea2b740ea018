/*
 * Gathers formatted lines in gathered_ under base_sink's mutex, which is held while sink_it_ runs.
 * A thread started in the constructor wakes every kBatchInterval, or sooner when flush_ sets
 * hurry_, and swaps the gathered text out. It then logs the text to target_ as one message and
 * flushes. The destructor stops and joins that thread before handing on what is left.
 */
#include "server/batched_sink.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>

BatchedSink::BatchedSink(std::shared_ptr<spdlog::sinks::sink> target, std::size_t max_bytes)
    : target_(std::move(target)), max_bytes_(max_bytes) {
  // "%v" passes the message text on alone, so each batch reaches the target already formatted.
  target_->set_formatter(std::make_unique<spdlog::pattern_formatter>(
      "%v", spdlog::pattern_time_type::local, std::string()));
  thread_ = std::thread([this] { HandOnEveryInterval(); });
}

BatchedSink::~BatchedSink() {
  {
    std::lock_guard lock(wake_mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Called after the join, so it hands on any lines logged after the thread's last batch.
  HandOn();
}

void BatchedSink::sink_it_(const spdlog::details::log_msg& msg) {
  spdlog::memory_buf_t line;
  formatter_->format(msg, line);
  // With max_bytes 100 and 90 gathered, a 20-byte line is dropped while a later 10-byte one still
  // fits.
  if (gathered_.size() + line.size() > max_bytes_) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  gathered_.append(line.data(), line.size());
}

void BatchedSink::flush_() {
  {
    std::lock_guard lock(wake_mutex_);
    hurry_ = true;
  }
  wake_.notify_one();
}

void BatchedSink::HandOn() {
  std::lock_guard hand_on(hand_on_mutex_);
  std::string batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(gathered_);
  }
  if (batch.empty()) return;
  target_->log(spdlog::details::log_msg(spdlog::string_view_t(), spdlog::level::info, batch));
  target_->flush();
}

void BatchedSink::HandOnEveryInterval() {
  std::unique_lock lock(wake_mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, kBatchInterval, [this] { return stopping_ || hurry_; });
    hurry_ = false;
    // The lock is released during HandOn, so flush_ and the destructor are not blocked while the
    // target writes.
    lock.unlock();
    HandOn();
    lock.lock();
  }
}
