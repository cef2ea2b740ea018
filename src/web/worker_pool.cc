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
#include <utility>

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
  if (sched_setscheduler(thread, SCHED_BATCH, &param) != 0) {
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
    const int for_long_work = std::max(1, wanted_ - 1);
    try {
      while (static_cast<int>(long_threads_.size()) < for_long_work) {
        long_threads_.emplace_back([this] { WorkOnLongTasks(); });
      }
    } catch (const std::system_error&) {
      if (long_threads_.empty()) throw;
    }
    if (started == 0) throw std::system_error(EAGAIN, std::generic_category(), "Arbeitsthread");
    lock.unlock();
    watcher_ = std::thread([this] { Watch(); });
    if (started < wanted_ || static_cast<int>(long_threads_.size()) < for_long_work) {
      spdlog::warn("Nur {} von {} Arbeitsthreads und {} von {} Threads für lange Arbeit gestartet",
                   started, wanted_, long_threads_.size(), for_long_work);
    }
  } catch (const std::system_error& e) {
    Stop();
    throw std::runtime_error(std::string("Threads lassen sich nicht starten: ") + e.what());
  }
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Post(Task task, Lane lane) {
  {
    std::lock_guard lock(mutex_);
    switch (lane) {
      case Lane::kShort:
        tasks_.push_back({std::move(task), Clock::now()});
        break;
      case Lane::kFirstVisit:
        first_visits_.push_back({std::move(task), Clock::now()});
        break;
      case Lane::kLong:
        long_tasks_.push_back(std::move(task));
        break;
    }
  }
  (lane == Lane::kLong ? long_wake_ : wake_).notify_one();
}

WorkerPool::Load WorkerPool::CurrentLoad() {
  std::lock_guard lock(mutex_);
  Load load;
  for (const Worker& worker : workers_) {
    if (worker.lowered || worker.finished) continue;
    ++load.workers;
    if (worker.task_started) ++load.busy_workers;
  }
  load.long_threads = static_cast<int>(long_threads_.size());
  load.busy_long_threads = busy_long_threads_;
  load.waiting = tasks_.size() + first_visits_.size() + long_tasks_.size();
  std::optional<Clock::time_point> oldest;
  for (const std::deque<Waiting>* queue : {&tasks_, &first_visits_}) {
    if (!queue->empty())
      oldest = std::min(oldest.value_or(queue->front().since), queue->front().since);
  }
  if (oldest) load.oldest_short_wait = Clock::now() - *oldest;
  return load;
}

void WorkerPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  long_wake_.notify_all();
  watch_wake_.notify_all();
  // Without the watcher nobody starts or forgets workers any more.
  if (watcher_.joinable()) watcher_.join();
  for (Worker& worker : workers_) {
    if (worker.thread.joinable()) worker.thread.join();
  }
  for (std::thread& thread : long_threads_) {
    if (thread.joinable()) thread.join();
  }
  std::lock_guard lock(mutex_);
  tasks_.clear();
  first_visits_.clear();
  long_tasks_.clear();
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
    wake_.wait(lock, [&] { return stopping_ || !tasks_.empty() || !first_visits_.empty(); });
    if (stopping_) break;
    Task task = TakeShortOrFirstVisit();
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

WorkerPool::Task WorkerPool::TakeShortOrFirstVisit() {
  const bool first_visit = tasks_.empty() || (first_visit_next_ && !first_visits_.empty());
  std::deque<Waiting>& queue = first_visit ? first_visits_ : tasks_;
  first_visit_next_ = !first_visit;
  Task task = std::move(queue.front().task);
  queue.pop_front();
  return task;
}

void WorkerPool::WorkOnLongTasks() {
  LowerThread(gettid());
  std::unique_lock lock(mutex_);
  for (;;) {
    long_wake_.wait(lock, [&] { return stopping_ || !long_tasks_.empty(); });
    if (stopping_) return;
    Task task = std::move(long_tasks_.front());
    long_tasks_.pop_front();
    ++busy_long_threads_;
    lock.unlock();
    RunLogged(task);
    task = nullptr;
    lock.lock();
    --busy_long_threads_;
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

void SerialQueue::Post(WorkerPool& pool, WorkerPool::Task task, WorkerPool::Lane lane,
                       WorkerPool::Task replaced) {
  Pending gone;  // let go after the lock
  {
    std::lock_guard lock(mutex_);
    auto waiting_long = std::find_if(pending_.begin(), pending_.end(), [](const Pending& pending) {
      return pending.lane == WorkerPool::Lane::kLong;
    });
    if (!running_) {
      running_ = true;
      TakeTurn(pool, {std::move(task), lane, {}});
    } else if (lane == WorkerPool::Lane::kLong && waiting_long != pending_.end()) {
      gone = std::exchange(*waiting_long, Pending{std::move(task), lane, std::move(replaced)});
    } else {
      pending_.push_back({std::move(task), lane, std::move(replaced)});
    }
  }
  if (gone.replaced) RunLogged(gone.replaced);
}

void SerialQueue::RunHereOrPost(WorkerPool& pool, WorkerPool::Task task) {
  {
    std::lock_guard lock(mutex_);
    if (running_) {
      pending_.push_back({std::move(task), WorkerPool::Lane::kShort, {}});
      return;
    }
    running_ = true;
  }
  RunThenNext(pool, task);
}

void SerialQueue::DropWaiting() {
  std::deque<Pending> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(pending_);
  }
}

// One task per turn on the pool, so a session with many waiting events takes its turn with
// the others instead of keeping a worker. A task whose turn is asked for has left this queue:
// it is no longer replaced.
void SerialQueue::TakeTurn(WorkerPool& pool, Pending next) {
  pool.Post([self = shared_from_this(), &pool,
             task = std::move(next.task)]() mutable { self->RunThenNext(pool, task); },
            next.lane);
}

void SerialQueue::RunThenNext(WorkerPool& pool, WorkerPool::Task& task) {
  RunLogged(task);
  task = nullptr;  // what it holds goes before the next task starts
  std::lock_guard lock(mutex_);
  if (pending_.empty()) {
    running_ = false;
    return;
  }
  Pending next = std::move(pending_.front());
  pending_.pop_front();
  TakeTurn(pool, std::move(next));
}

}  // namespace web
