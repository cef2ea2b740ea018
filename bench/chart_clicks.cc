// A click on a chart button as the server sees it, against an arrow click in the same run: each
// a whole request through the web application (without sockets) on a page over the demo
// history in a draw file (every draw day from 1955 to 2017). A chart click is the event and
// the request for its picture that the browser sends next; drawn anew, or found in the chart
// cache, which the second click of two sessions on the same chart does. The baseline is the
// cheapest click is the arrow beside the draw's numbers (the draw before), which reads the draw
// file as a chart does; an option arrow, which reads nothing, is shown beside it. Times are the
// server thread's CPU time; the cases take turns in every round, so the machine's noise falls on
// all of them alike. Printed are the median time of a click per case and its ratio to the arrow
// click.
#include <spdlog/spdlog.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "charts/chart_cache.h"
#include "draws/demo_history.h"
#include "draws/draw_history.h"
#include "page/form2.h"
#include "rtl/date_text.h"
#include "rtl/scoped_temp_dir.h"
#include "web/application.h"

namespace {

constexpr int kRounds = 15;

struct Case {
  std::string name;
  int clicks_per_round;
  std::function<void()> click;
  std::vector<double> milliseconds;  // one mean per round
};

// The CPU time of this thread: the server's cost of a click, whatever else the machine runs.
double CpuMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class Browser {
 public:
  explicit Browser(web::Application& app) : app_(app) {
    const web::Response page = app_.Handle({"GET", "/Kugelwerk/", "", "", ""});
    for (const auto& [name, value] : page.headers) {
      if (name == "Set-Cookie" && value.starts_with("kw_session=")) {
        cookie_ = value.substr(0, value.find(';'));
      }
    }
    if (cookie_.empty()) throw std::runtime_error("no session cookie");
  }

  // The event's answer.
  std::string Click(const std::string& control) {
    web::Response answer =
        app_.Handle({"POST", "/Kugelwerk/event", cookie_, "application/x-www-form-urlencoded",
                     "_control=" + control + "&_event=click&_mode=async"});
    if (answer.status != 200) throw std::runtime_error(control + ": " + answer.body);
    return answer.body;
  }

  // The event and the chart picture its answer names.
  void ChartClick(const std::string& control) {
    const std::string answer = Click(control);
    const std::size_t at = answer.find("/Kugelwerk/image/");
    if (at == std::string::npos) throw std::runtime_error(control + ": no picture");
    const std::string address = answer.substr(at, answer.find('"', at) - at);
    const web::Response picture = app_.Handle({"GET", address, cookie_, "", ""});
    if (picture.status != 200 || picture.body.size() < 1000) {
      throw std::runtime_error(control + ": picture " + std::to_string(picture.status));
    }
  }

 private:
  web::Application& app_;
  std::string cookie_;
};

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);
  const double today = *rtl::ParseDate("28.09.2017");
  const rtl::ScopedTempDir dir;
  const std::filesystem::path file = dir.path() / kDrawFileName;
  std::ofstream(file, std::ios::binary) << EncodeDrawFile(MakeDemoHistory(today, 1955));
  const DrawHistory draws(file);

  // The same server twice: one keeps no chart picture, so that every click draws its chart,
  // the other keeps them, so that every click after the first finds its picture.
  auto make_app = [&](ChartCache& charts) {
    web::ApplicationConfig config;
    config.base_path = "/Kugelwerk/";
    return std::make_unique<web::Application>(
        config, [] { return std::make_unique<web::SessionData>(); },
        [&](web::SessionData&) {
          return std::make_unique<TIWForm2>(PageEnvironment{.draws = draws,
                                                            .picture_server = "",
                                                            .today = [today] { return today; },
                                                            .chart_cache = &charts});
        });
  };
  ChartCache none(0);
  ChartCache shared(32 << 20);
  const std::unique_ptr<web::Application> drawing = make_app(none);
  const std::unique_ptr<web::Application> keeping = make_app(shared);
  Browser browser(*drawing);
  Browser cached(*keeping);

  std::vector<Case> cases;
  cases.push_back({"arrow click (draw before)", 40, [&] { browser.Click("IWImageButton1"); }, {}});
  bool right = false;
  cases.push_back({"option arrow",
                   40,
                   [&] {
                     right = !right;
                     browser.Click(right ? "IWImageButton36" : "IWImageButton35");
                   },
                   {}});
  for (const char* chart :
       {"IWGradButton3", "IWGradButton4", "IWGradButton2", "IWGradButton5", "Dreier"}) {
    cases.push_back(
        {std::string("chart ") + chart, 4, [&browser, chart] { browser.ChartClick(chart); }, {}});
  }
  for (const char* chart : {"IWGradButton3", "IWGradButton5"}) {
    cases.push_back({std::string("cached chart ") + chart,
                     40,
                     [&cached, chart] { cached.ChartClick(chart); },
                     {}});
  }

  for (int round = 0; round < kRounds; ++round) {
    for (Case& c : cases) {
      const double start = CpuMilliseconds();
      for (int i = 0; i < c.clicks_per_round; ++i) c.click();
      c.milliseconds.push_back((CpuMilliseconds() - start) / c.clicks_per_round);
    }
  }

  const double baseline = Median(cases.front().milliseconds);
  std::printf("Clicks through the web application, median of %d rounds:\n", kRounds);
  for (const Case& c : cases) {
    const double median = Median(c.milliseconds);
    std::printf("  %-28s %8.3f ms  %6.1f x arrow click\n", c.name.c_str(), median,
                median / baseline);
  }
  return 0;
}
