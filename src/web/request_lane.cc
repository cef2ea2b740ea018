#include "web/request_lane.h"

namespace web {

WorkerPool::Lane LaneOf(const Session* session, const FormInputs* event) {
  if (session == nullptr) return WorkerPool::Lane::kFirstVisit;
  if (event != nullptr && session->page->RunsLong(*event)) return WorkerPool::Lane::kLong;
  return WorkerPool::Lane::kShort;
}

}  // namespace web
