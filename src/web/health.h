// GET /health, for the process supervisor and the operator: 200 and a few lines of text
// while the instance serves, 503 when its workers no longer take work. It is answered on the
// I/O thread, so that it still answers when every worker is stuck.
#ifndef KUGELWERK_WEB_HEALTH_H_
#define KUGELWERK_WEB_HEALTH_H_

#include <chrono>
#include <cstddef>
#include <string>

#include "web/http_types.h"
#include "web/worker_pool.h"

namespace web {

// A short task or first visit that has waited this long for a worker means the workers are
// stuck: no click takes a tenth of it.
inline constexpr std::chrono::seconds kStuckWorkers{10};

// `details`: lines of the application's own (the draw file's state).
Response HealthAnswer(const WorkerPool::Load& load, std::size_t sessions,
                      const std::string& details);

}  // namespace web

#endif  // KUGELWERK_WEB_HEALTH_H_
