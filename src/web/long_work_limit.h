// How much long work (generations) one client address may have running or waiting at once:
// without a limit one client with a few sessions keeps every thread for long work busy, and
// everyone else's generation waits behind it.
#ifndef KUGELWERK_WEB_LONG_WORK_LIMIT_H_
#define KUGELWERK_WEB_LONG_WORK_LIMIT_H_

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace web {

class LongWorkLimit {
 public:
  // The address's share, taken while its work runs or waits and given back when let go.
  class Ticket {
   public:
    Ticket(LongWorkLimit& limit, std::string address)
        : limit_(limit), address_(std::move(address)) {}
    ~Ticket() { limit_.Release(address_); }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

   private:
    LongWorkLimit& limit_;
    const std::string address_;
  };

  // `per_address` 0 lets any amount through.
  explicit LongWorkLimit(int per_address) : per_address_(per_address) {}

  // A ticket, shared by whatever holds the work; null when the address has its share. The
  // limit must outlive its tickets.
  std::shared_ptr<Ticket> Admit(const std::string& address);

 private:
  void Release(const std::string& address);

  const int per_address_;
  std::mutex mutex_;
  std::unordered_map<std::string, int> held_;  // only addresses that hold some
};

}  // namespace web

#endif  // KUGELWERK_WEB_LONG_WORK_LIMIT_H_
