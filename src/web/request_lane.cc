#include "web/request_lane.h"

#include "web/form_inputs.h"

namespace web {

WorkerPool::Lane LaneOf(const Request& request, const Session* session) {
  if (session == nullptr) return WorkerPool::Lane::kFirstVisit;
  if (request.method == "POST" && session->page->RunsLong(FormInputs::Parse(request.body))) {
    return WorkerPool::Lane::kLong;
  }
  return WorkerPool::Lane::kShort;
}

}  // namespace web
