/*
 * Picks a request's lane from its session and the page's own cost for the event, never from what
 * the request claims.
 */
#include "web/request_lane.h"

namespace web {

RequestLane LaneOf(const Session* session, const FormInputs* event) {
  if (session == nullptr) return {WorkerPool::Lane::kFirstVisit};
  const EventCost cost = event == nullptr ? EventCost::kShort : session->page->CostOf(*event);
  if (cost == EventCost::kLong) return {WorkerPool::Lane::kLong};
  return {WorkerPool::Lane::kShort, cost == EventCost::kQuick};
}

}  // namespace web
