// Steps that a thread of the lowest priority (Linux's SCHED_IDLE, see worker_pool.h) hands to
// a thread of normal priority instead of taking them itself: handing an answer to the I/O
// threads. Asio takes its scheduler's lock for that and wakes an I/O thread while it holds
// the lock; the woken thread takes the processor from the idle one at once, and then every
// I/O thread waits for that lock until the machine has a processor to spare for a thread of
// the lowest priority, which under load can be milliseconds. The hand-over itself takes no
// lock: a list that the relay takes whole, and an eventfd that wakes it.
#ifndef KUGELWERK_WEB_PRIORITY_RELAY_H_
#define KUGELWERK_WEB_PRIORITY_RELAY_H_

#include <atomic>
#include <functional>
#include <thread>

namespace web {

class PriorityRelay {
 public:
  using Step = std::function<void()>;

  PriorityRelay();
  // Runs the steps still handed over, then ends the relay's thread.
  ~PriorityRelay();
  PriorityRelay(const PriorityRelay&) = delete;
  PriorityRelay& operator=(const PriorityRelay&) = delete;

  // Runs `step` at once on a thread of normal priority; from a thread of the lowest
  // priority, soon on the relay's thread. Steps handed over run in the order given; a step
  // must not throw.
  void Run(Step step);

 private:
  struct Node {
    Step step;
    Node* next = nullptr;
  };

  void Relay();
  // Runs what has been handed over so far, oldest first.
  void RunHandedOver();

  std::atomic<Node*> handed_over_ = nullptr;  // newest first
  std::atomic<bool> stopping_ = false;
  int wake_fd_;
  std::thread thread_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_PRIORITY_RELAY_H_
