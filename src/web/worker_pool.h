// The threads that run page handlers, apart from the server's I/O threads, so that a long
// event of one session never holds up reading and writing for the others. Work for a known
// session goes before work that starts a new one, and new sessions never take the last free
// worker: a flood of first visits cannot keep a running session waiting.
#ifndef KUGELWERK_WEB_WORKER_POOL_H_
#define KUGELWERK_WEB_WORKER_POOL_H_

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace web {

class WorkerPool {
 public:
  using Task = std::function<void()>;

  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Work for a session that exists.
  void Post(Task task);
  // Work that may wait: it runs only when no other task waits, and on all workers but one.
  void PostLow(Task task);
  // Lets the running tasks finish, drops the waiting ones and joins the threads.
  void Stop();
  int size() const { return static_cast<int>(threads_.size()); }

 private:
  void Work();

  const int low_limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::deque<Task> low_tasks_;
  int low_running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Tasks posted here run one at a time and in order on a pool. A task that waits for the one
// before it waits in this queue, not on a thread.
class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
 public:
  void Post(WorkerPool& pool, WorkerPool::Task task);

 private:
  void RunNext(WorkerPool& pool);

  std::mutex mutex_;
  std::deque<WorkerPool::Task> pending_;
  bool running_ = false;
};

}  // namespace web

#endif  // KUGELWERK_WEB_WORKER_POOL_H_
