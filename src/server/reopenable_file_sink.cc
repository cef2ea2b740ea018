/*
 * Wraps a single-threaded rotating file sink behind the base sink's mutex, so the file can be
 * swapped for a freshly opened one while logging goes on. The formatter is kept here so that each
 * new file gets its own copy of it.
 */
#include "server/reopenable_file_sink.h"

#include <spdlog/pattern_formatter.h>

ReopenableFileSink::ReopenableFileSink(std::filesystem::path file, LogRotation rotation)
    : path_(std::move(file)), rotation_(rotation), file_(Open()) {}

std::unique_ptr<ReopenableFileSink::File> ReopenableFileSink::Open() const {
  return std::make_unique<File>(path_.string(), rotation_.max_size_bytes, rotation_.files);
}

std::string ReopenableFileSink::Reopen() {
  // This is the base sink's mutex, the one sink_it_ and flush_ also run under, so no line is
  // written during the swap.
  std::lock_guard lock(mutex_);
  try {
    std::unique_ptr<File> reopened = Open();
    // Each file sink owns its formatter, so the new file gets a clone of the stored one.
    reopened->set_formatter(formatter_->clone());
    // The old file is flushed and released only after the new one has opened; a throw from Open
    // leaves file_ as it was.
    file_->flush();
    file_ = std::move(reopened);
    return {};
  } catch (const spdlog::spdlog_ex& e) {
    return e.what();
  }
}

void ReopenableFileSink::sink_it_(const spdlog::details::log_msg& msg) { file_->log(msg); }

void ReopenableFileSink::flush_() { file_->flush(); }

void ReopenableFileSink::set_pattern_(const std::string& pattern) {
  set_formatter_(std::make_unique<spdlog::pattern_formatter>(pattern));
}

void ReopenableFileSink::set_formatter_(std::unique_ptr<spdlog::formatter> formatter) {
  // The clone goes to the current file, and the original is kept for later reopenings.
  file_->set_formatter(formatter->clone());
  formatter_ = std::move(formatter);
}
