// POST /api/v1/check: the Trefferbilanz of up to 1,000 tips over a window of draws, counted by
// the same code as the tab.
//
//   {"tips":[[1,2,3,4,5,6],...],"superzahl":7,"from":"2013-05-04","to":"2026-08-22"}
//
// "superzahl", "from" and "to" may be left out or null: an unknown super number, the first
// and the last draw of the file. Both dates count (the tab's window starts the day after its
// start date).
#ifndef KUGELWERK_API_CHECK_ENDPOINT_H_
#define KUGELWERK_API_CHECK_ENDPOINT_H_

#include "api/call.h"

namespace api {

inline constexpr int kMaxCheckedTips = 1000;

Answer CheckTips(const Call& call);

}  // namespace api

#endif  // KUGELWERK_API_CHECK_ENDPOINT_H_
