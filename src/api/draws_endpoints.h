// The draws of the history: the latest, the one of a day, and a page of them, newest first.
#ifndef KUGELWERK_API_DRAWS_ENDPOINTS_H_
#define KUGELWERK_API_DRAWS_ENDPOINTS_H_

#include "api/call.h"

namespace api {

inline constexpr int kMaxDrawsPerPage = 1000;
inline constexpr int kDefaultDrawsPerPage = 100;

// GET /api/v1/draws/latest
Answer LatestDraw(const Call& call);
// GET /api/v1/draws/{YYYY-MM-DD}: the draw of that day, or 404.
Answer DrawOnDay(const Call& call);
// GET /api/v1/draws?from=YYYY-MM-DD&to=YYYY-MM-DD&limit=N: newest first, with the address of
// the next page ("next", also as a Link header) while older draws remain in the range.
Answer DrawList(const Call& call);

}  // namespace api

#endif  // KUGELWERK_API_DRAWS_ENDPOINTS_H_
