#include "web/worker_pool.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace web {
namespace {

// A task that throws loses its own answer, never the worker.
void RunLogged(const WorkerPool::Task& task) {
  try {
    task();
  } catch (const std::exception& e) {
    spdlog::error("Fehler in einer Hintergrundaufgabe: {}", e.what());
  } catch (...) {
    spdlog::error("Unbekannter Fehler in einer Hintergrundaufgabe");
  }
}

}  // namespace

// With a single worker there is no spare one to keep.
WorkerPool::WorkerPool(int threads) : low_limit_(std::max(1, threads - 1)) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Post(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::PostLow(Task task) {
  {
    std::lock_guard lock(mutex_);
    low_tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  std::lock_guard lock(mutex_);
  tasks_.clear();
  low_tasks_.clear();
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] {
      return stopping_ || !tasks_.empty() || (!low_tasks_.empty() && low_running_ < low_limit_);
    });
    if (stopping_) return;
    const bool low = tasks_.empty();
    std::deque<Task>& queue = low ? low_tasks_ : tasks_;
    Task task = std::move(queue.front());
    queue.pop_front();
    if (low) ++low_running_;
    lock.unlock();
    RunLogged(task);
    task = nullptr;  // what it holds goes before the next task starts
    lock.lock();
    if (low) {
      --low_running_;
      // A low task may have waited for this slot while others were busy.
      wake_.notify_one();
    }
  }
}

void SerialQueue::Post(WorkerPool& pool, WorkerPool::Task task) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
    if (running_) return;
    running_ = true;
  }
  pool.Post([self = shared_from_this(), &pool] { self->RunNext(pool); });
}

// One task per turn on the pool, so a session with many waiting events takes its turn with
// the others instead of keeping a worker.
void SerialQueue::RunNext(WorkerPool& pool) {
  WorkerPool::Task task;
  {
    std::lock_guard lock(mutex_);
    task = std::move(pending_.front());
    pending_.pop_front();
  }
  RunLogged(task);
  task = nullptr;
  std::lock_guard lock(mutex_);
  if (pending_.empty()) {
    running_ = false;
    return;
  }
  pool.Post([self = shared_from_this(), &pool] { self->RunNext(pool); });
}

}  // namespace web
