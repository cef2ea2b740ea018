// The threads that run page handlers, apart from the server's I/O threads, so that a long
// event of one session never holds up reading and writing for the others. The server puts each
// task on one of three lanes, from what it knows of the handler the task runs, never from what
// a browser says of it:
//   - short events of sessions in use and first visits (a page for a visitor without a
//     session) share the workers, taking turns when both wait: a flood of first visits gets
//     at most every other turn, and a first visit never waits behind a session's long work
//     (a quick event of a session that runs nothing else is answered on the I/O thread that
//     read it, see SerialQueue::RunHereOrPost and EventCost);
//   - long work (a generation) runs on threads of its own, so that however much of it waits,
//     the workers stay free for the short work;
//   - a short task that has computed longer than `kLongTask` on a worker (a balance over a
//     long history) goes on at a lower priority, and a fresh worker takes its place, so that
//     a long click never holds up another session's short one. What counts is the processor
//     time the task has had, not the time since it started: a short click that waited for a
//     processor on a busy machine is not long, and lowered it would wait longer.
// Long work and lowered tasks run as Linux's SCHED_BATCH: a thread of normal priority that
// wakes up is let onto the processor before them, yet they keep a full share of it beside
// other programs, so a run with a budget of processor time ends as soon on a machine that also
// runs a backup or another instance. (The lowest priority, SCHED_IDLE, got a generation a few
// milliseconds a second beside two busy programs.) The long work gives way now and then
// itself too (rtl/give_way.h). A thread's priority is lowered only: a worker that was lowered
// ends after its task.
#ifndef KUGELWERK_WEB_WORKER_POOL_H_
#define KUGELWERK_WEB_WORKER_POOL_H_

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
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
  enum class Lane { kShort, kFirstVisit, kLong };

  // Processor time far beyond a click that only shows something (a tenth of a millisecond),
  // and soon enough that such a click is held up by a long one at most this once.
  static constexpr std::chrono::milliseconds kLongTask{2};
  // How late a task may be lowered at most, once it has run kLongTask.
  static constexpr std::chrono::microseconds kRecheck{250};

  // `threads` workers for short work and first visits, one fewer (at least one) threads for
  // long work. Runs with fewer when the system gives fewer (and logs it); throws
  // std::runtime_error when it cannot run at all.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Post(Task task, Lane lane = Lane::kShort);
  // Lets the running tasks finish, drops the waiting ones and joins the threads.
  void Stop();

  // What the pool is doing, for the health check.
  struct Load {
    int workers = 0;       // at normal priority
    int busy_workers = 0;  // of those, running a task
    int long_threads = 0;
    int busy_long_threads = 0;
    std::size_t waiting = 0;  // tasks of every lane not yet started
    // How long the oldest short task or first visit has waited for a worker.
    Clock::duration oldest_short_wait{};
  };
  Load CurrentLoad();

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
  // Under the lock, with work waiting: the next short task or first visit, taking turns.
  Task TakeShortOrFirstVisit();
  void WorkOnLongTasks();
  // Lowers the workers whose task has computed long and starts their successors.
  void Watch();

  const int wanted_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable long_wake_;
  std::condition_variable watch_wake_;
  struct Waiting {
    Task task;
    Clock::time_point since;
  };
  std::deque<Waiting> tasks_;
  std::deque<Waiting> first_visits_;
  bool first_visit_next_ = false;  // whose turn it is when both wait
  std::deque<Task> long_tasks_;
  int busy_long_threads_ = 0;
  std::list<Worker> workers_;  // stable addresses: each thread holds its own entry
  int normal_ = 0;             // workers at normal priority
  int lowered_ = 0;            // lowered workers still running their task
  bool watcher_idle_ = false;  // waits for a task to start, with no time to wake up at
  bool stopping_ = false;
  std::vector<std::thread> long_threads_;
  std::thread watcher_;
};

// Tasks posted here run one at a time and in order on a pool. A task that waits for the one
// before it waits in this queue, not on a thread. Behind the task on the pool, at most one long
// task waits here: a long task posted while another still waits takes its place, and the one it
// replaces never runs.
class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
 public:
  // `replaced` answers the task's request should a later long task take its place; it runs on
  // the thread that posts that one.
  void Post(WorkerPool& pool, WorkerPool::Task task,
            WorkerPool::Lane lane = WorkerPool::Lane::kShort, WorkerPool::Task replaced = {});
  // A short task: runs it on the calling thread when nothing of the queue runs or waits, and
  // posts it as Post does otherwise. What was posted meanwhile then takes its turn on the pool.
  void RunHereOrPost(WorkerPool& pool, WorkerPool::Task task);
  // Lets go of the tasks still waiting, once the pool has stopped: they may hold what holds
  // this queue.
  void DropWaiting();

 private:
  struct Pending {
    WorkerPool::Task task;
    WorkerPool::Lane lane;
    WorkerPool::Task replaced;
  };
  // Under the lock: asks the pool for the task's turn.
  void TakeTurn(WorkerPool& pool, Pending next);
  void RunThenNext(WorkerPool& pool, WorkerPool::Task& task);

  std::mutex mutex_;
  std::deque<Pending> pending_;  // whose turn is not asked for yet
  bool running_ = false;         // a task's turn is asked for, or it runs
};

}  // namespace web

#endif  // KUGELWERK_WEB_WORKER_POOL_H_
