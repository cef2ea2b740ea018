// The JSON API as the server answers it: the processor time per request for the latest draw
// and for a check of 48 tips over the whole history, each as a ratio to a static file (a
// stylesheet) answered in the same run. Requests go through the application's own entry, as
// the server's I/O threads hand them over, without sockets: the HTTP parsing and writing
// around them is the same for all three. Fails when an answer is not what it should be.
#include <spdlog/spdlog.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "api/api_router.h"
#include "draws/demo_history.h"
#include "rtl/day_count.h"
#include "rtl/lcg.h"
#include "rtl/scoped_temp_dir.h"
#include "web/application.h"

namespace {

constexpr int kRounds = 2000;
constexpr int kTips = 48;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// 48 tips of six distinct numbers, the same in every run.
std::string CheckBody() {
  rtl::Lcg random(4711);
  std::string body = "{\"tips\":[";
  for (int t = 0; t < kTips; ++t) {
    uint64_t taken = 0;
    body += t ? ",[" : "[";
    for (int n = 0; n < 6;) {
      const int number = 1 + static_cast<int>(random.Next(49));
      if (taken & (uint64_t{1} << number)) continue;
      taken |= uint64_t{1} << number;
      body += (n++ ? "," : "") + std::to_string(number);
    }
    body += "]";
  }
  return body + "],\"superzahl\":3}";
}

struct Measure {
  const char* name;
  web::Request request;
  std::string must_contain;
};

web::Request MakeRequest(std::string method, std::string target, std::string body = "") {
  web::Request request;
  request.method = std::move(method);
  request.target = std::move(target);
  request.body = std::move(body);
  request.peer_address = "127.0.0.1";
  return request;
}

// The processor time per request, in microseconds.
double MicrosPerRequest(web::Application& app, const Measure& measure) {
  const web::Response first = app.Handle(measure.request);
  if (first.status != 200 || first.body.find(measure.must_contain) == std::string::npos) {
    std::fprintf(stderr, "%s: unexpected answer %d: %.200s\n", measure.name, first.status,
                 first.body.c_str());
    std::exit(1);
  }
  const double start = ThreadCpuSeconds();
  std::size_t bytes = 0;
  for (int i = 0; i < kRounds; ++i) bytes += app.Handle(measure.request).body.size();
  const double seconds = ThreadCpuSeconds() - start;
  if (bytes != first.body.size() * kRounds) std::exit(1);
  return seconds / kRounds * 1e6;
}

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);
  rtl::ScopedTempDir dir;
  std::filesystem::create_directories(dir.path() / "kw");
  // A stylesheet of the page's size.
  std::ofstream(dir.path() / "kw" / "page.css") << std::string(12000, 'a') << "\n";

  const MemoryDrawSource draws(
      EncodeDrawFile(MakeDemoHistory(rtl::DayCountFromCivil({2026, 12, 12}), 1)));
  api::ApiSettings settings;
  settings.requests_per_minute = 0;
  api::ApiRouter router(settings, draws);

  web::ApplicationConfig config;
  config.base_path = "/App/";
  config.static_dir = dir.path();
  config.workers = 1;
  config.api.handle = [&router](const web::Request& request) { return router.Handle(request); };
  web::Application app(
      config, [] { return std::make_unique<web::SessionData>(); },
      [](web::SessionData&) -> std::unique_ptr<web::Page> { return nullptr; });

  const Measure baseline{"static file", MakeRequest("GET", "/kw/page.css"), "aaaa"};
  const Measure latest{"draws/latest", MakeRequest("GET", "/api/v1/draws/latest"), "\"numbers\""};
  const Measure check{"check, 48 tips", MakeRequest("POST", "/api/v1/check", CheckBody()),
                      "\"draws_with_classes\""};
  const double base = MicrosPerRequest(app, baseline);
  const double latest_us = MicrosPerRequest(app, latest);
  const double check_us = MicrosPerRequest(app, check);
  app.StopWorkers();

  std::printf("API, processor time per request (%d requests each, %zu draws):\n", kRounds,
              draws.Read().records.size());
  std::printf("  %-16s %8.2f us  1.00 (baseline)\n", baseline.name, base);
  std::printf("  %-16s %8.2f us  %.2f x the static file\n", latest.name, latest_us,
              latest_us / base);
  std::printf("  %-16s %8.2f us  %.2f x the static file\n", check.name, check_us, check_us / base);
  return 0;
}
