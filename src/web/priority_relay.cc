#include "web/priority_relay.h"

#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <system_error>

namespace web {

PriorityRelay::PriorityRelay() : wake_fd_(eventfd(0, EFD_CLOEXEC)) {
  if (wake_fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  // A thread starts with its creator's priority: the server is made on a normal thread.
  thread_ = std::thread([this] { Relay(); });
}

PriorityRelay::~PriorityRelay() {
  stopping_ = true;
  const uint64_t one = 1;
  (void)!write(wake_fd_, &one, sizeof one);
  thread_.join();
  RunHandedOver();
  close(wake_fd_);
}

void PriorityRelay::Run(Step step) {
  if (sched_getscheduler(0) != SCHED_IDLE) return step();
  auto node = std::make_unique<Node>(Node{std::move(step)});
  Node* below = handed_over_.load(std::memory_order_relaxed);
  do {
    node->next = below;
  } while (!handed_over_.compare_exchange_weak(below, node.get(), std::memory_order_release,
                                               std::memory_order_relaxed));
  // From here on the node is the relay's, which may already have run and freed it: what
  // it went on top of is read from our own copy, never from the node.
  node.release();
  // A list that was not empty has its wake-up on the way, and the relay takes it whole.
  if (below == nullptr) {
    const uint64_t one = 1;
    (void)!write(wake_fd_, &one, sizeof one);
  }
}

void PriorityRelay::Relay() {
  while (!stopping_) {
    uint64_t count = 0;
    if (read(wake_fd_, &count, sizeof count) < 0 && errno != EINTR) return;
    RunHandedOver();
  }
}

void PriorityRelay::RunHandedOver() {
  Node* newest = handed_over_.exchange(nullptr, std::memory_order_acquire);
  Node* oldest = nullptr;
  while (newest != nullptr) {
    Node* next = newest->next;
    newest->next = oldest;
    oldest = newest;
    newest = next;
  }
  while (oldest != nullptr) {
    std::unique_ptr<Node> node(oldest);
    oldest = node->next;
    node->step();
  }
}

}  // namespace web
