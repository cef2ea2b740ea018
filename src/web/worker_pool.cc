#include "web/worker_pool.h"

#include <pthread.h>
#include <sched.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

#include "rtl/give_way.h"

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

// On Linux the scheduling policy is a thread's own. Where it cannot be set, the work still
// runs, only without giving way.
void LowerThread(pid_t thread) {
  const sched_param param{};
  if (sched_setscheduler(thread, SCHED_IDLE, &param) != 0) {
    spdlog::warn("Priorität eines Arbeitsthreads nicht gesenkt");
  }
}

std::chrono::nanoseconds CpuTime(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace

// Under a low process limit (or with a huge number asked for) not every thread can be had:
// the pool runs with the threads it got and says so; without a worker, a background thread
// or the watcher it cannot run, and says that instead of ending the process.
WorkerPool::WorkerPool(int threads) : wanted_(std::max(1, threads)) {
  try {
    std::unique_lock lock(mutex_);
    int started = 0;
    while (started < wanted_ && StartWorker()) ++started;
    const int background = std::max(1, wanted_ - 1);
    try {
      while (static_cast<int>(background_threads_.size()) < background) {
        background_threads_.emplace_back([this] { WorkInBackground(); });
      }
    } catch (const std::system_error&) {
      if (background_threads_.empty()) throw;
    }
    if (started == 0) throw std::system_error(EAGAIN, std::generic_category(), "Arbeitsthread");
    lock.unlock();
    watcher_ = std::thread([this] { Watch(); });
    if (started < wanted_ || static_cast<int>(background_threads_.size()) < background) {
      spdlog::warn("Nur {} von {} Arbeitsthreads und {} von {} Hintergrundthreads gestartet",
                   started, wanted_, background_threads_.size(), background);
    }
  } catch (const std::system_error& e) {
    Stop();
    throw std::runtime_error(std::string("Threads lassen sich nicht starten: ") + e.what());
  }
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Post(Task task, Expect expect) {
  {
    std::lock_guard lock(mutex_);
    (expect == Expect::kLong ? long_tasks_ : tasks_).push_back(std::move(task));
  }
  (expect == Expect::kLong ? background_wake_ : wake_).notify_one();
}

void WorkerPool::PostLow(Task task) {
  {
    std::lock_guard lock(mutex_);
    low_tasks_.push_back(std::move(task));
  }
  background_wake_.notify_one();
}

void WorkerPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  background_wake_.notify_all();
  watch_wake_.notify_all();
  // Without the watcher nobody starts or forgets workers any more.
  if (watcher_.joinable()) watcher_.join();
  for (Worker& worker : workers_) {
    if (worker.thread.joinable()) worker.thread.join();
  }
  for (std::thread& thread : background_threads_) {
    if (thread.joinable()) thread.join();
  }
  std::lock_guard lock(mutex_);
  tasks_.clear();
  long_tasks_.clear();
  low_tasks_.clear();
}

bool WorkerPool::StartWorker() {
  Worker& worker = workers_.emplace_back();
  try {
    // The new thread waits for the lock that the caller holds, so `thread` is set before it
    // runs.
    worker.thread = std::thread([this, &worker] { Work(worker); });
  } catch (const std::system_error&) {
    workers_.pop_back();
    return false;
  }
  ++normal_;
  return true;
}

void WorkerPool::Lower(Worker& worker) {
  worker.lowered = true;
  --normal_;
  ++lowered_;
  LowerThread(worker.tid);
}

void WorkerPool::Work(Worker& self) {
  // The processor time is read before waiting for a task, outside the pool's lock (it is a
  // system call): waiting takes none, so it is also the next task's start.
  std::chrono::nanoseconds cpu_before_wait = CpuTime(CLOCK_THREAD_CPUTIME_ID);
  std::unique_lock lock(mutex_);
  self.tid = gettid();
  pthread_getcpuclockid(pthread_self(), &self.cpu_clock);
  while (!self.lowered) {
    wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
    if (stopping_) break;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    self.task_started = Clock::now();
    self.cpu_at_task_start = cpu_before_wait;
    if (watcher_idle_) {
      watcher_idle_ = false;
      watch_wake_.notify_one();
    }
    lock.unlock();
    RunLogged(task);
    task = nullptr;  // what it holds goes before the next task starts
    cpu_before_wait = CpuTime(CLOCK_THREAD_CPUTIME_ID);
    lock.lock();
    self.task_started.reset();
  }
  if (self.lowered) {
    --lowered_;
    watch_wake_.notify_one();  // to join this thread, and start a successor if it is owed
  }
  self.finished = true;
}

void WorkerPool::WorkInBackground() {
  LowerThread(gettid());
  std::unique_lock lock(mutex_);
  for (;;) {
    background_wake_.wait(lock,
                          [&] { return stopping_ || !long_tasks_.empty() || !low_tasks_.empty(); });
    if (stopping_) return;
    std::deque<Task>& queue = long_tasks_.empty() ? low_tasks_ : long_tasks_;
    Task task = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    // Between tasks too: a flood of first visits is a long computation in short pieces.
    rtl::GiveWay(Clock::now());
    RunLogged(task);
    task = nullptr;
    lock.lock();
  }
}

void WorkerPool::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    std::vector<std::thread> finished;
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->finished) {
        finished.push_back(std::move(it->thread));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
    if (!finished.empty()) {
      lock.unlock();
      for (std::thread& thread : finished) thread.join();
      lock.lock();
      continue;
    }
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> next;
    for (Worker& worker : workers_) {
      if (!worker.task_started || worker.lowered) continue;
      // A task cannot have computed longer than it has run: its processor time is only read
      // once it might be long, and read again no sooner than it could become long, nor
      // sooner than kRecheck (a task just short of the limit that waits for a processor
      // would have the watcher look all the time).
      Clock::duration until_long = *worker.task_started + kLongTask - now;
      if (until_long <= Clock::duration::zero()) {
        const auto computed = CpuTime(worker.cpu_clock) - worker.cpu_at_task_start;
        if (computed >= kLongTask) {
          Lower(worker);
          continue;
        }
        until_long = std::max<Clock::duration>(kLongTask - computed, kRecheck);
      }
      next = std::min(next.value_or(now + until_long), now + until_long);
    }
    // Successors are started here, by a thread of normal priority: a new thread inherits its
    // creator's. Past as many lowered workers as the pool has, the pool stays short until
    // one of them ends, so that many long clicks at once cannot make threads without end.
    // A successor that cannot be started is tried again at the next look.
    while (normal_ < wanted_ && normal_ + lowered_ < 2 * wanted_ && StartWorker()) {
    }
    if (next) {
      watch_wake_.wait_until(lock, *next);
    } else {
      watcher_idle_ = true;
      watch_wake_.wait(lock);
      watcher_idle_ = false;
    }
  }
}

void SerialQueue::Post(WorkerPool& pool, WorkerPool::Task task, WorkerPool::Expect expect) {
  {
    std::lock_guard lock(mutex_);
    pending_.emplace_back(std::move(task), expect);
    if (running_) return;
    running_ = true;
  }
  pool.Post([self = shared_from_this(), &pool] { self->RunNext(pool); }, expect);
}

// One task per turn on the pool, so a session with many waiting events takes its turn with
// the others instead of keeping a worker.
void SerialQueue::RunNext(WorkerPool& pool) {
  WorkerPool::Task task;
  {
    std::lock_guard lock(mutex_);
    task = std::move(pending_.front().first);
    pending_.pop_front();
  }
  RunLogged(task);
  task = nullptr;
  std::lock_guard lock(mutex_);
  if (pending_.empty()) {
    running_ = false;
    return;
  }
  pool.Post([self = shared_from_this(), &pool] { self->RunNext(pool); }, pending_.front().second);
}

}  // namespace web
