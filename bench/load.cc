// The whole server under load on loopback: starts the given kugelwerk executable in a folder of
// its own (settings file, static files, the demo history as draw file) and measures, in one
// run, an arrow click (one step back or on in the draws) of one session
//   - alone,
//   - while one address floods the server with page loads that carry no session cookie,
//   - beside two sessions that run the heaviest generation the options allow (48 tips, 100,000
//     attempts per tip, every weighting option),
//   - under mixed load (80 % arrows, 10 % generation with the default options, 10 % charts with
//     their pictures) over 500 and over 2,000 live sessions, and the chart clicks of that load,
// each as p50/p99 and as the ratio to the click alone; then the server's memory (RSS) before
// and after many cookieless page loads, with the server's CPU time per new page.
//
//   bench-load [path/to/kugelwerk] [cookieless loads, default 50000]
//
// The executable may be of any commit: the bench only speaks HTTP to it. Settings of the
// section [Sessions] switch the per-address limit off and set the memory ceiling; an
// executable that does not know them ignores them.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "draws/demo_history.h"
#include "draws/draw_file.h"
#include "page/form2.h"
#include "rtl/day_count.h"
#include "rtl/scoped_temp_dir.h"

extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kMaxMemoryMb = 512;
constexpr int kFloodConnections = 8;
constexpr auto kPhase = std::chrono::seconds(8);
// Arrow clicks measured per phase: a p99 of a few hundred clicks is their third-slowest and
// swings from run to run with the machine's other work.
constexpr int kArrows = 2000;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// One keep-alive connection, one request at a time.
class Client {
 public:
  explicit Client(unsigned short port) : port_(port), stream_(io_) { Connect(); }

  // A server may close a connection that was idle too long: then once more on a new one.
  http::response<http::string_body> Send(http::verb verb, const std::string& target,
                                         const std::string& cookie, const std::string& body = "") {
    try {
      return SendOnce(verb, target, cookie, body);
    } catch (const boost::system::system_error&) {
      stream_.close();
      buffer_.clear();
      Connect();
      return SendOnce(verb, target, cookie, body);
    }
  }

 private:
  void Connect() { stream_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_)); }

  http::response<http::string_body> SendOnce(http::verb verb, const std::string& target,
                                             const std::string& cookie, const std::string& body) {
    http::request<http::string_body> request(verb, target, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::accept_encoding, "gzip");
    if (!cookie.empty()) request.set(http::field::cookie, cookie);
    if (verb == http::verb::post) {
      request.set(http::field::content_type, "application/x-www-form-urlencoded");
      request.body() = body;
    }
    request.prepare_payload();
    http::write(stream_, request);
    http::response<http::string_body> response;
    http::read(stream_, buffer_, response);
    return response;
  }

  unsigned short port_;
  asio::io_context io_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
};

std::string FormEncode(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// The inputs a browser posts with every event, from a page of our own as a new session shows
// it; `heavy` sets the options of the longest generation.
std::string InputsOfAFreshPage(bool heavy) {
  const MemoryDrawSource none = MemoryDrawSource::Missing();
  TIWForm2 page(PageEnvironment{none, "", [] { return 0.0; }});
  page.Create();
  if (heavy) {
    page.Updown9->SetText("48");
    page.Updown7->SetText("100");
    for (web::CheckBox* box : {page.CheckBox1, page.CheckBox11, page.CheckBox6, page.Checkbox12,
                               page.CheckBox2, page.CheckBox14, page.CheckBox10, page.CheckBox19}) {
      box->SetChecked(true);
    }
  }
  std::string body;
  const web::FormInputs inputs = page.InputsAsShown();
  for (const auto& [name, value] : inputs.fields()) {
    body += "&" + FormEncode(name) + "=" + FormEncode(value);
  }
  return body;
}

std::string Event(const std::string& control, const std::string& mode, const std::string& inputs) {
  return "_control=" + control + "&_event=click&_mode=" + mode + inputs;
}

struct Percentiles {
  double p50 = 0;
  double p99 = 0;
};

Percentiles Of(std::vector<double> times) {
  if (times.empty()) return {};
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[static_cast<std::size_t>(0.99 * (times.size() - 1))]};
}

class Server {
 public:
  Server(const std::filesystem::path& executable, unsigned short port) : port_(port) {
    std::filesystem::copy_file(executable, dir_.path() / "kugelwerk");
    std::filesystem::create_directory_symlink(
        std::filesystem::canonical(executable).parent_path() / "static", dir_.path() / "static");
    std::ofstream(dir_.path() / "kugelwerk.ini")
        << "[Server]\nPort=" << port
        << "\n\n[Sessions]\nNewSessionsPerMinute=0\nMaxMemoryMB=" << kMaxMemoryMb << "\n";
    const std::filesystem::path work = dir_.path() / "work";
    std::filesystem::create_directory(work);
    std::ofstream(work / kDrawFileName, std::ios::binary)
        << EncodeDrawFile(MakeDemoHistory(rtl::Today(), 1955));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    const std::string program = (dir_.path() / "kugelwerk").string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
      throw std::runtime_error("kugelwerk not started");
    }
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 200; ++i) {
      try {
        Client(port_).Send(http::verb::get, "/kw/kugelwerk.css", "");
        return;
      } catch (const std::exception&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    throw std::runtime_error("kugelwerk does not answer");
  }
  ~Server() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  unsigned short port() const { return port_; }

  double RssMb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
  }

  // User and system time of the whole process.
  double CpuMs() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
      if (i >= 14) ticks += std::stod(field);
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  rtl::ScopedTempDir dir_;
  unsigned short port_;
  pid_t pid_ = -1;
};

unsigned short FreePort() {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}

// A browser with its session: opened with a page load, used by one arrow click.
struct Browser {
  explicit Browser(unsigned short port) : client(port) {
    const auto page = client.Send(http::verb::get, "/Kugelwerk/", "");
    const std::string set_cookie(page[http::field::set_cookie]);
    cookie = set_cookie.substr(0, set_cookie.find(';'));
  }
  Client client;
  std::string cookie;
  int arrows = 0;
};

class Bench {
 public:
  explicit Bench(Server& server)
      : server_(server), inputs_(InputsOfAFreshPage(false)), heavy_(InputsOfAFreshPage(true)) {}

  // Steps back and on by turns, so the shown draw stays where it is.
  double Arrow(Browser& browser) {
    const char* button = browser.arrows++ % 2 == 0 ? "IWImageButton1" : "IWImageButton2";
    const auto start = Clock::now();
    browser.client.Send(http::verb::post, "/Kugelwerk/event", browser.cookie,
                        Event(button, "async", inputs_));
    return Milliseconds(Clock::now() - start);
  }

  void Generate(Browser& browser, bool heavy) {
    browser.client.Send(http::verb::post, "/Kugelwerk/event", browser.cookie,
                        Event("BitBtn4", "submit", heavy ? heavy_ : inputs_));
  }

  // The chart button and the picture its answer names, as a desktop browser asks for it.
  double Chart(Browser& browser) {
    const auto start = Clock::now();
    const auto answer = browser.client.Send(http::verb::post, "/Kugelwerk/event", browser.cookie,
                                            Event("IWGradButton3", "async", inputs_));
    static const std::regex picture("/Kugelwerk/image/IWImage1/[0-9a-f]+/w1\\.png");
    std::smatch address;
    if (std::regex_search(answer.body(), address, picture)) {
      browser.client.Send(http::verb::get, address.str(), browser.cookie);
    }
    return Milliseconds(Clock::now() - start);
  }

  // Arrow clicks of a session of its own until `count` are done or `limit` has passed.
  Percentiles Arrows(int count, Clock::duration limit) {
    Browser browser(server_.port());
    Arrow(browser);
    std::vector<double> times;
    const auto end = Clock::now() + limit;
    while (static_cast<int>(times.size()) < count && Clock::now() < end) {
      times.push_back(Arrow(browser));
    }
    return Of(times);
  }

  // `load` runs on `threads` threads until the arrows are measured.
  Percentiles ArrowsBeside(int threads,
                           const std::function<void(int, const std::atomic<bool>&)>& load) {
    std::atomic<bool> stop = false;
    std::vector<std::thread> loaders;
    for (int t = 0; t < threads; ++t) loaders.emplace_back([&, t] { load(t, stop); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Percentiles arrows = Arrows(kArrows, kPhase);
    stop = true;
    for (auto& loader : loaders) loader.join();
    return arrows;
  }

  struct MixedTimes {
    Percentiles arrows;
    Percentiles charts;
  };
  MixedTimes Mixed(int sessions) {
    std::vector<std::unique_ptr<Browser>> browsers;
    for (int i = 0; i < sessions; ++i) {
      browsers.push_back(std::make_unique<Browser>(server_.port()));
      Arrow(*browsers.back());
    }
    constexpr int kThreads = 4;
    std::vector<std::vector<double>> times(kThreads);
    std::vector<std::vector<double>> chart_times(kThreads);
    std::vector<std::thread> threads;
    const auto end = Clock::now() + kPhase;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        std::mt19937 random(t);
        // Each thread drives its own share of the sessions, one request at a time.
        std::uniform_int_distribution<int> pick(0, sessions / kThreads - 1);
        while (Clock::now() < end) {
          Browser& browser = *browsers[pick(random) * kThreads + t];
          const int kind = static_cast<int>(random() % 10);
          if (kind == 0) {
            Generate(browser, false);
          } else if (kind == 1) {
            chart_times[t].push_back(Chart(browser));
          } else {
            times[t].push_back(Arrow(browser));
          }
        }
      });
    }
    for (auto& thread : threads) thread.join();
    std::vector<double> all;
    for (const auto& t : times) all.insert(all.end(), t.begin(), t.end());
    std::vector<double> charts;
    for (const auto& t : chart_times) charts.insert(charts.end(), t.begin(), t.end());
    return {Of(all), Of(charts)};
  }

  // Cookieless page loads over kFloodConnections connections until `count` are done or
  // `stop` is set; returns the number done.
  int Flood(int count, const std::atomic<bool>& stop) {
    std::atomic<int> done = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kFloodConnections; ++t) {
      threads.emplace_back([&] {
        Client client(server_.port());
        while (!stop && done.fetch_add(1) < count) {
          client.Send(http::verb::get, "/Kugelwerk/", "");
        }
      });
    }
    for (auto& thread : threads) thread.join();
    return std::min(done.load(), count);
  }

 private:
  Server& server_;
  const std::string inputs_;
  const std::string heavy_;
};

void Print(const char* what, Percentiles p, Percentiles alone) {
  std::printf("%-48s p50 %8.3f ms (%6.1fx)   p99 %8.3f ms (%6.1fx)\n", what, p.p50,
              p.p50 / alone.p50, p.p99, p.p99 / alone.p99);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path executable = argc > 1 ? argv[1] : "build/kugelwerk";
  const int loads = argc > 2 ? std::stoi(argv[2]) : 50000;
  Server server(executable, FreePort());
  Bench bench(server);
  std::printf("server %s, memory ceiling of sessions %d MB\n", executable.c_str(), kMaxMemoryMb);

  const Percentiles alone = bench.Arrows(kArrows, std::chrono::seconds(30));
  Print("arrow click alone", alone, alone);

  int flooded = 0;
  const auto flood_start = Clock::now();
  Print("arrow under a flood of cookieless page loads",
        bench.ArrowsBeside(1, [&](int, auto& stop) { flooded = bench.Flood(1 << 30, stop); }),
        alone);
  std::printf("  (the flood: %.0f page loads a second)\n",
              flooded / std::chrono::duration<double>(Clock::now() - flood_start).count());

  Print("arrow beside two heaviest generations",
        bench.ArrowsBeside(2,
                           [&](int, const std::atomic<bool>& stop) {
                             Browser browser(server.port());
                             while (!stop) bench.Generate(browser, true);
                           }),
        alone);

  for (const int sessions : {500, 2000}) {
    const std::string what = "arrow in mixed load, " + std::to_string(sessions) + " sessions";
    const Bench::MixedTimes mixed = bench.Mixed(sessions);
    Print(what.c_str(), mixed.arrows, alone);
    // Against the arrow alone: what a chart click costs a player beside the others.
    Print("  chart click with its picture in that load", mixed.charts, alone);
  }

  const double rss_before = server.RssMb();
  const double cpu_before = server.CpuMs();
  const auto start = Clock::now();
  const std::atomic<bool> never = false;
  const int done = bench.Flood(loads, never);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = server.CpuMs() - cpu_before;
  std::printf("%d cookieless page loads in %.1f s: server CPU %.3f ms a page\n", done, seconds,
              cpu / done);
  std::printf("server memory (RSS): %.0f MB before, %.0f MB after (+%.0f MB; ceiling %d MB)\n",
              rss_before, server.RssMb(), server.RssMb() - rss_before, kMaxMemoryMb);
  return 0;
}
