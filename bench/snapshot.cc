// What keeping the page in the browser costs the server, in the same run against its baseline:
//
// - an option arrow click that also sends the page's snapshot (48 tips, every option), against
//   the same click on a server that keeps no snapshot;
// - a restore from that snapshot (a new session with the player's page), against the page
//   load of a new visitor, which it replaces.
//
// Through the web application without sockets, over the demo history; times are this thread's
// CPU time, so the machine's other work does not count. The cases take turns in every round.
// Printed are each case's median and its ratio to its baseline. The run fails when a restore
// does not bring the page back.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "draws/demo_history.h"
#include "draws/draw_file.h"
#include "draws/draw_history.h"
#include "load_harness.h"
#include "page/form2.h"
#include "page/page_restore.h"
#include "rtl/date_text.h"
#include "rtl/scoped_temp_dir.h"
#include "web/application.h"

namespace {

constexpr int kRounds = 15;
constexpr int kRepeats = 20;

std::string SessionCookie(const web::Response& response) {
  for (const auto& [name, value] : response.headers) {
    std::smatch m;
    if (name == "Set-Cookie" &&
        std::regex_search(value, m, std::regex("^(kw_session=[0-9a-f]+);"))) {
      return m[1];
    }
  }
  return "";
}

web::Request Post(const std::string& path, const std::string& cookie, std::string body) {
  return {"POST", path, cookie, "application/x-www-form-urlencoded", std::move(body)};
}

// A session with 48 tips, as a player leaves it after a run.
std::string SetUpSession(web::Application& app) {
  const std::string cookie = SessionCookie(app.Handle({"GET", "/Kugelwerk/", "", "", ""}));
  app.Handle(Post("/Kugelwerk/event", cookie,
                  "_control=BitBtn4&_event=click&_mode=submit&Updown9=48&Startwert=4711"));
  return cookie;
}

struct Case {
  std::string name;
  std::function<void()> run;
  std::vector<double> milliseconds = {};
};

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);
  const double today = *rtl::ParseDate("28.09.2017");
  const rtl::ScopedTempDir dir;
  const DrawHistory draws(load::SettledDemoDrawFile(dir.path(), today));

  auto make_app = [&](bool keep) {
    web::ApplicationConfig config;
    config.sessions.max_sessions = 1000000;
    if (keep) config.keeping = MainPageKeeping();
    return load::PageApplication(config, draws, today);
  };
  const std::unique_ptr<web::Application> plain = make_app(false);
  const std::unique_ptr<web::Application> keeping = make_app(true);
  const std::string plain_cookie = SetUpSession(*plain);
  const std::string keeping_cookie = SetUpSession(*keeping);

  const std::string click = "_control=IWImageButton18&_event=click&_mode=async";
  const std::string answer = keeping->Handle(Post("/Kugelwerk/event", keeping_cookie, click)).body;
  const std::smatch kept = [&] {
    std::smatch m;
    std::regex_search(answer, m, std::regex("data-snapshot=\"([^\"]*)\""));
    return m;
  }();
  if (kept.empty()) {
    std::fprintf(stderr, "FAIL: the answer carries no snapshot\n");
    return 1;
  }
  std::string snapshot = kept[1];
  for (std::size_t at; (at = snapshot.find("&amp;")) != std::string::npos;) {
    snapshot.replace(at, 5, "&");
  }
  std::string body = "snapshot=";
  for (const unsigned char c : snapshot) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    body += std::isalnum(c) ? std::string(1, static_cast<char>(c))
                            : std::string{'%', kHex[c >> 4], kHex[c & 15]};
  }

  bool restored = true;
  std::vector<Case> cases = {
      {"arrow click, no snapshot (baseline)",
       [&] { plain->Handle(Post("/Kugelwerk/event", plain_cookie, click)); }},
      {"arrow click with the snapshot",
       [&] { keeping->Handle(Post("/Kugelwerk/event", keeping_cookie, click)); }},
      {"new visitor's page (baseline)",
       [&] {
         keeping->Handle({"GET", "/Kugelwerk/", "", "", ""});
       }},
      {"restore from the snapshot",
       [&] {
         restored = restored && keeping->Handle(Post("/Kugelwerk/restore", "", body)).body ==
                                    "wiederhergestellt";
       }},
  };
  for (int round = 0; round < kRounds; ++round) {
    for (Case& c : cases) {
      const double start = load::ThreadCpuMilliseconds();
      for (int i = 0; i < kRepeats; ++i) c.run();
      c.milliseconds.push_back((load::ThreadCpuMilliseconds() - start) / kRepeats);
    }
  }
  if (!restored) {
    std::fprintf(stderr, "FAIL: a restore did not bring the page back\n");
    return 1;
  }
  std::printf("Snapshot of %zu bytes; server CPU per request, median of %d rounds:\n",
              snapshot.size(), kRounds);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const double baseline = load::Median(cases[i - i % 2].milliseconds);
    std::printf("  %-38s %8.3f ms  x%.2f\n", cases[i].name.c_str(),
                load::Median(cases[i].milliseconds),
                load::Median(cases[i].milliseconds) / baseline);
  }
  return 0;
}
