/*
 * Counts the work each address holds under one mutex: Admit raises the count unless the address
 * already holds per_address_, and each Ticket's destructor lowers it again, erasing the entry at
 * zero.
 */
#include "web/long_work_limit.h"

namespace web {

std::shared_ptr<LongWorkLimit::Ticket> LongWorkLimit::Admit(const std::string& address) {
  {
    std::lock_guard lock(mutex_);
    int& held = held_[address];
    if (per_address_ > 0 && held >= per_address_) return nullptr;
    ++held;
  }
  return std::make_shared<Ticket>(*this, address);
}

void LongWorkLimit::Release(const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = held_.find(address);
  if (it != held_.end() && --it->second <= 0) held_.erase(it);
}

}  // namespace web
