// The threads that run page handlers, apart from the server's I/O threads, so that a long
// event of one session never holds up reading and writing for the others. Short work goes
// first, down to the operating system's scheduler:
//   - a session's task known to be long (an event that answers with the whole page: a
//     generation) and work that may wait (a page for a visitor without a session) run on
//     background threads of the lowest priority, the long tasks of sessions in use first: a
//     flood of first visits gets only the time that the sessions in use leave over;
//   - a session's task that has computed longer than `kLongTask` on a worker (a balance over
//     a long history) goes on at the lowest priority, and a fresh worker takes its place, so
//     that a long click never holds up another session's short one. What counts is the
//     processor time the task has had, not the time since it started: a short click that
//     waited for a processor on a busy machine is not long, and lowered it would wait longer.
// The lowest priority is Linux's SCHED_IDLE: any thread of normal priority that wakes up
// takes the processor from such a thread at once, where a nice value of 19 still lets it
// finish its time slice (milliseconds); on a kernel without forced preemption only at the
// next timer tick, so the work there gives way now and then itself (rtl/give_way.h), and
// between its tasks. A thread's priority can only be lowered without
// privileges, never raised again: a worker that was lowered ends after its task.
#ifndef KUGELWERK_WEB_WORKER_POOL_H_
#define KUGELWERK_WEB_WORKER_POOL_H_

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace web {

class WorkerPool {
 public:
  using Task = std::function<void()>;
  using Clock = std::chrono::steady_clock;
  enum class Expect { kShort, kLong };

  // Processor time far beyond a click that only shows something (a tenth of a millisecond),
  // and soon enough that such a click is held up by a long one at most this once.
  static constexpr std::chrono::milliseconds kLongTask{2};
  // How late a task may be lowered at most, once it has run kLongTask.
  static constexpr std::chrono::microseconds kRecheck{250};

  // `threads` workers for the sessions' short work, one fewer (at least one) background
  // threads for long work and work that may wait. Runs with fewer when the system gives
  // fewer (and logs it); throws std::runtime_error when it cannot run at all.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Work for a session that exists; a long one runs on the background threads.
  void Post(Task task, Expect expect = Expect::kShort);
  // Work that may wait: it runs on the background threads after the sessions' long work.
  void PostLow(Task task);
  // Lets the running tasks finish, drops the waiting ones and joins the threads.
  void Stop();

 private:
  struct Worker {
    std::thread thread;
    pid_t tid = 0;
    clockid_t cpu_clock{};                          // the thread's processor time
    std::optional<Clock::time_point> task_started;  // while a task runs
    std::chrono::nanoseconds cpu_at_task_start{};
    bool lowered = false;   // its task has run long
    bool finished = false;  // its thread has returned
  };

  bool StartWorker();          // under the lock; false when no thread could be had
  void Lower(Worker& worker);  // under the lock; its successor comes from the watcher
  void Work(Worker& self);
  void WorkInBackground();
  // Lowers the workers whose task has computed long and starts their successors.
  void Watch();

  const int wanted_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable background_wake_;
  std::condition_variable watch_wake_;
  std::deque<Task> tasks_;
  std::deque<Task> long_tasks_;
  std::deque<Task> low_tasks_;
  std::list<Worker> workers_;  // stable addresses: each thread holds its own entry
  int normal_ = 0;             // workers at normal priority
  int lowered_ = 0;            // lowered workers still running their task
  bool watcher_idle_ = false;  // waits for a task to start, with no time to wake up at
  bool stopping_ = false;
  std::vector<std::thread> background_threads_;
  std::thread watcher_;
};

// Tasks posted here run one at a time and in order on a pool. A task that waits for the one
// before it waits in this queue, not on a thread.
class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
 public:
  void Post(WorkerPool& pool, WorkerPool::Task task,
            WorkerPool::Expect expect = WorkerPool::Expect::kShort);

 private:
  void RunNext(WorkerPool& pool);

  std::mutex mutex_;
  std::deque<std::pair<WorkerPool::Task, WorkerPool::Expect>> pending_;
  bool running_ = false;
};

}  // namespace web

#endif  // KUGELWERK_WEB_WORKER_POOL_H_
