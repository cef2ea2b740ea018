// A click on a chart button against an option-arrow click in the same run, each on a page
// over the demo history in a draw file (every draw day from 1955 to 2017), measured twice:
//
// - in the process, as the server's CPU time of the whole request through the web
//   application (without sockets); times are the server thread's CPU time, so the machine's
//   other work does not count;
// - over HTTP on loopback: the real HTTP server in this process, one keep-alive connection
//   per browser, answers gzipped and unpacked as a browser does; as the latency a browser
//   sees, and as the server's CPU time (that of the process but the browser's thread).
//
// Every event posts the inputs a browser posts with it, and the server writes its request log
// as it does when it runs.
//
// A chart click is the event and the request for the picture that the browser sends next:
// the designed chart at pixel ratio 1 as a desktop asks for it, or the narrow chart at ratio 3
// as a phone does; drawn anew, or found in the chart cache, which the second click of two
// sessions on the same chart does. The baseline is the option arrow, which reads nothing;
// the arrow beside the draw's numbers (the draw before), which reads the draw file as a chart
// does, is shown beside it. The cases take turns in every round, so the machine's noise falls
// on all of them alike. Printed are the median time of a click per case and its ratio to the
// option arrow. Fails when, over HTTP, a cached chart click takes more than 12 option arrows or
// a chart drawn anew more than 100. A cached click is two requests, the second with a picture
// of some 10 KB, and about 7 arrows; its bound catches a cache that stops answering or a chart
// whose figures are counted anew for each click, which costs as much as drawing it. A drawing
// (Cairo, then libpng) is about 60 arrows; its bound catches one that takes half as long
// again. The arrow is the baseline because it is the cheapest event, and it fell fourfold
// since these bounds were first 2 and 15.
#include <fcntl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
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
#include "load_harness.h"
#include "page/form2.h"
#include "rtl/date_text.h"
#include "rtl/scoped_temp_dir.h"
#include "server/server_log.h"
#include "web/application.h"
#include "web/gzip.h"
#include "web/http_server.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 15;
constexpr int kHttpRounds = 150;
constexpr double kMostCachedArrows = 12;
constexpr double kMostDrawnArrows = 100;

struct Case {
  std::string name;
  int clicks_per_round;
  std::function<void()> click;
  std::vector<double> milliseconds = {};  // one mean per round
};

double WallMilliseconds() {
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// A browser's keep-alive connection to the server on loopback.
class HttpConnection {
 public:
  explicit HttpConnection(unsigned short port) : stream_(io_) {
    stream_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }

  web::Response Send(const web::Request& request) {
    http::request<http::string_body> out(http::string_to_verb(request.method), request.target, 11);
    out.set(http::field::host, "127.0.0.1");
    out.set(http::field::accept_encoding, "gzip");
    if (!request.cookie_header.empty()) out.set(http::field::cookie, request.cookie_header);
    if (!request.content_type.empty()) out.set(http::field::content_type, request.content_type);
    out.body() = request.body;
    out.prepare_payload();
    http::write(stream_, out);
    http::response<http::string_body> in;
    http::read(stream_, buffer_, in);
    web::Response response;
    response.status = static_cast<int>(in.result_int());
    response.body = in[http::field::content_encoding] == "gzip" ? load::Gunzip(in.body()) : in.body();
    for (const auto& field : in) {
      response.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    return response;
  }

 private:
  asio::io_context io_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
};

using Send = std::function<web::Response(const web::Request&)>;

class Browser {
 public:
  explicit Browser(Send send) : send_(std::move(send)), inputs_(load::InputsOfAFreshPage()) {
    const web::Response page = send_({"GET", "/Kugelwerk/", "", "", ""});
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
        send_({"POST", "/Kugelwerk/event", cookie_, "application/x-www-form-urlencoded",
               load::Event(control, "async", inputs_) + snapshot_.Field()});
    if (answer.status != 200) throw std::runtime_error(control + ": " + answer.body);
    snapshot_.Note(answer.body);
    return answer.body;
  }

  const std::string& shown_chart() const { return shown_chart_; }

  // The event and the chart picture its answer names, in the form and ratio of `file`
  // ("w1.png": the designed chart at ratio 1; "n3.png": the narrow chart at ratio 3).
  void ChartClick(const std::string& control, const std::string& file = "w1.png") {
    const std::string answer = Click(control);
    shown_chart_ = control;
    const std::string marker = "<img src=\"";
    const std::size_t at = answer.find(marker + "/Kugelwerk/image/");
    if (at == std::string::npos) throw std::runtime_error(control + ": no picture");
    const std::size_t start = at + marker.size();
    std::string address = answer.substr(start, answer.find('"', start) - start);
    address.replace(address.rfind('/') + 1, std::string::npos, file);
    const web::Response picture = send_({"GET", address, cookie_, "", ""});
    if (picture.status != 200 || picture.body.size() < 1000) {
      throw std::runtime_error(control + ": picture " + std::to_string(picture.status));
    }
  }

 private:
  Send send_;
  // What a browser posts with every event: the inputs of the page as it shows them.
  const std::string inputs_;
  std::string cookie_;
  load::HeldSnapshot snapshot_;
  std::string shown_chart_;
};

// A click on `chart`, or on `other` where the browser shows `chart`: the page leaves a chart
// that is shown already out of its answer, so each click shows another one.
std::function<void()> ChartsByTurns(Browser& browser, const char* chart, const char* other,
                                    const char* file = "w1.png") {
  return [&browser, chart, other, file] {
    browser.ChartClick(browser.shown_chart() == chart ? other : chart, file);
  };
}

// The clicks of the bench on two browsers: one on a server that keeps no chart picture, so
// that every click draws its chart, the other on one that keeps them, so that every click
// after the first of each chart finds its picture.
std::vector<Case> Clicks(Browser& drawing, Browser& cached, int arrows, int charts) {
  std::vector<Case> cases;
  auto right = std::make_shared<bool>(false);
  cases.push_back({"option arrow", arrows, [&drawing, right] {
                     *right = !*right;
                     drawing.Click(*right ? "IWImageButton36" : "IWImageButton35");
                   }});
  cases.push_back({"arrow click (draw before)", arrows, [&] { drawing.Click("IWImageButton1"); }});
  const char* kCharts[] = {"IWGradButton3", "IWGradButton4", "IWGradButton2", "IWGradButton5",
                           "Dreier"};
  for (std::size_t i = 0; i < std::size(kCharts); ++i) {
    const char* other = kCharts[(i + 1) % std::size(kCharts)];
    cases.push_back({std::string("chart ") + kCharts[i] + " / " + other, charts,
                     ChartsByTurns(drawing, kCharts[i], other)});
  }
  cases.push_back({"phone 3x chart IWGradButton3 / 4", charts,
                   ChartsByTurns(drawing, "IWGradButton3", "IWGradButton4", "n3.png")});
  cases.push_back({"cached chart IWGradButton3 / 5", arrows,
                   ChartsByTurns(cached, "IWGradButton3", "IWGradButton5")});
  cases.push_back({"cached phone 3x IWGradButton3 / 5", arrows,
                   ChartsByTurns(cached, "IWGradButton3", "IWGradButton5", "n3.png")});
  return cases;
}

// Whether the chart clicks are within their bounds in option arrows: `cached_bound` for those
// found in the cache, `drawn_bound` for the designed chart drawn anew (the phone's picture of
// nine times the pixels is shown, not bounded). Each kind's rounds are taken together, so that
// one case's noise does not decide.
bool WithinBounds(const std::vector<Case>& cases, double cached_bound, double drawn_bound) {
  const double baseline = load::Median(cases.front().milliseconds);
  bool within = true;
  for (const auto& [prefix, bound] : {std::pair<std::string, double>{"cached chart", cached_bound},
                                      std::pair<std::string, double>{"chart ", drawn_bound}}) {
    std::vector<double> rounds;
    for (const Case& c : cases) {
      if (c.name.starts_with(prefix)) {
        rounds.insert(rounds.end(), c.milliseconds.begin(), c.milliseconds.end());
      }
    }
    const double ratio = load::Median(rounds) / baseline;
    std::printf("  %s clicks: %.1f option arrows (at most %.0f)\n", prefix.c_str(), ratio, bound);
    within = within && ratio <= bound;
  }
  return within;
}

void Measure(std::vector<Case>& cases, int rounds, double (*now)()) {
  for (int round = 0; round < rounds; ++round) {
    for (Case& c : cases) {
      // One click unmeasured first, so that no case pays for what the one before it left
      // behind (a worker lowered after a long drawing, caches filled with other work).
      c.click();
      const double start = now();
      for (int i = 0; i < c.clicks_per_round; ++i) c.click();
      c.milliseconds.push_back((now() - start) / c.clicks_per_round);
    }
  }
}

void Print(const std::vector<Case>& cases) {
  const double baseline = load::Median(cases.front().milliseconds);
  for (const Case& c : cases) {
    const double median = load::Median(c.milliseconds);
    std::printf("  %-36s %8.3f ms  %6.1f x option arrow\n", c.name.c_str(), median,
                median / baseline);
  }
}

}  // namespace

int main() {
  const double today = *rtl::ParseDate("28.09.2017");
  const rtl::ScopedTempDir dir;
  // The logs as the server keeps them, a line for every request.
  ServerLogFiles log_files{.log_file = dir.path() / "kugelwerk.log",
                           .request_log_file = dir.path() / "requests.log",
                           .rotation = {},
                           .console_fd = open("/dev/null", O_WRONLY | O_CLOEXEC)};
  ServerLog log(log_files);
  spdlog::set_level(spdlog::level::warn);
  const DrawHistory draws(load::SettledDemoDrawFile(dir.path(), today));

  // The same server twice: one keeps no chart picture, so that every click draws its chart,
  // the other keeps them, so that every click after the first finds its picture.
  auto make_app = [&](ChartCache& charts) {
    web::ApplicationConfig config;
    config.request_log = log.request_log();
    return load::PageApplication(config, draws, today, &charts);
  };
  ChartCache none(0);
  ChartCache shared(32 << 20);
  const std::unique_ptr<web::Application> drawing = make_app(none);
  const std::unique_ptr<web::Application> keeping = make_app(shared);

  {
    Browser browser([&](const web::Request& r) { return drawing->Handle(r); });
    Browser cached([&](const web::Request& r) { return keeping->Handle(r); });
    std::vector<Case> cases = Clicks(browser, cached, 40, 4);
    Measure(cases, kRounds, load::ThreadCpuMilliseconds);
    std::printf("Clicks through the web application, server CPU, median of %d rounds:\n", kRounds);
    Print(cases);
  }

  bool within = false;
  web::HttpServer drawing_server(*drawing, web::kAnswerGzipLevel);
  web::HttpServer keeping_server(*keeping, web::kAnswerGzipLevel);
  for (web::HttpServer* server : {&drawing_server, &keeping_server}) {
    server->Listen("127.0.0.1", 0);
    server->Start(2);
  }
  {
    HttpConnection to_drawing(drawing_server.port());
    HttpConnection to_keeping(keeping_server.port());
    Browser browser([&](const web::Request& r) { return to_drawing.Send(r); });
    Browser cached([&](const web::Request& r) { return to_keeping.Send(r); });
    std::vector<Case> cases = Clicks(browser, cached, 1, 1);
    Measure(cases, kHttpRounds, WallMilliseconds);
    std::printf("The same clicks over HTTP on loopback, latency, median of %d rounds:\n",
                kHttpRounds);
    Print(cases);
    within = WithinBounds(cases, kMostCachedArrows, kMostDrawnArrows);
    std::vector<Case> server_cases = Clicks(browser, cached, 1, 1);
    Measure(server_cases, kHttpRounds, load::ServerCpuMilliseconds);
    std::printf("The same clicks over HTTP, the server's CPU, median of %d rounds:\n", kHttpRounds);
    Print(server_cases);
  }
  drawing_server.Stop();
  keeping_server.Stop();
  return within ? 0 : 1;
}
