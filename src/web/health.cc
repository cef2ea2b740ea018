/*
 * Builds the health answer. While there are workers and the oldest short task has waited less than
 * kStuckWorkers, it gives 200 and "bereit"; otherwise it gives 503 and "blockiert". The caller's
 * lines and the load counts follow.
 */
#include "web/health.h"

#include <spdlog/fmt/fmt.h>

namespace web {

Response HealthAnswer(const WorkerPool::Load& load, std::size_t sessions,
                      const std::string& details) {
  const bool serving = load.workers > 0 && load.oldest_short_wait < kStuckWorkers;
  Response response;
  response.status = serving ? 200 : 503;
  response.content_type = "text/plain; charset=utf-8";
  response.body = fmt::format(
      "{}\n{}Sitzungen: {}\nArbeitsthreads beschäftigt: {} von {}\n"
      "Threads für lange Arbeit beschäftigt: {} von {}\nWartende Aufgaben: {}\n",
      serving ? "bereit" : "blockiert", details, sessions, load.busy_workers, load.workers,
      load.busy_long_threads, load.long_threads, load.waiting);
  // no-store keeps any cache from answering a probe with an earlier state.
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

}  // namespace web
