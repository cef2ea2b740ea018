// Where a request's page work runs (see worker_pool.h), chosen by the server from the handler
// the request will run. What a browser posts about its event (`_mode`) does not count: anyone
// can post anything, and a client that called its clicks quick, short or long could put its
// work before everyone else's, or everyone else's first visits behind its own.
#ifndef KUGELWERK_WEB_REQUEST_LANE_H_
#define KUGELWERK_WEB_REQUEST_LANE_H_

#include "web/control.h"
#include "web/form_inputs.h"
#include "web/session_store.h"
#include "web/worker_pool.h"

namespace web {

struct RequestLane {
  WorkerPool::Lane lane;
  // Answered on the I/O thread that read it when its session runs nothing else.
  bool in_place = false;
};

// `session`: the request's live session, or null; `event`: the event's fields, or null for a
// request that is no event. Without a session the work starts a session or answers that there
// is none: a first visit. An event whose handler is bound as long is long work, one bound as
// quick may be answered in place; the rest of a session's requests (other events, its page,
// its pictures) are short.
RequestLane LaneOf(const Session* session, const FormInputs* event);

}  // namespace web

#endif  // KUGELWERK_WEB_REQUEST_LANE_H_
