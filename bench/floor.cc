// What a request costs the server against the floor of its HTTP library, in one run: a
// minimal Boost.Beast server (keep-alive, one small answer, built with the same flags, in a
// process of its own on one thread) beside the given kugelwerk executable over the demo
// history. One keep-alive connection sends one request at a time, as a browser's clicks come;
// each server's cost is its process's CPU clock (user and system time of all its threads)
// over a batch of requests, divided by their number. Measured per request, each round:
//   - the floor: GET of the minimal server's one small answer,
//   - a static file of kugelwerk (the style sheet, answered from memory),
//   - an option arrow (a stepper of the generator's options: shows a number),
//   - a draw arrow (the draw before or after: reads the draw file and shows the draw),
// events posting every input a browser posts with them. Printed are the medians over the
// rounds and their ratios to the floor, twice: first with the threads where the scheduler puts
// them, then with every thread of the bench and of the servers on one core. Where the scheduler
// puts the client's and the servers' threads on the cores changes from run to run and stays for
// the run: on this machine the arrow took 36 us in some runs and 55 us in others against a
// floor of 16-17 us, and 28-30 us on one core; no thread of the server wakes another for it.
// On one core each server pays for its own work and nothing of the placement, so the bounds
// are checked there; the figures of the scheduler's placement are shown for comparison. The
// bench fails when an arrow click (an option's arrow) of the first executable costs more than
// kArrowBound floors, or a draw arrow, which also draws the draw's pictures and calendar anew,
// more than kDrawArrowBound. Further executables (another commit's) are measured in the same
// rounds, for comparison only.
//
//   bench-floor [path/to/kugelwerk] [path/to/another/kugelwerk ...]
#include <signal.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "load_harness.h"

namespace {

using namespace load;

constexpr int kRounds = 15;
constexpr int kRequestsPerRound = 400;
constexpr double kArrowBound = 3;
constexpr double kDrawArrowBound = 10;

// The minimal server: reads a request, answers "ok", reads the next on the same connection.
class FloorConnection : public std::enable_shared_from_this<FloorConnection> {
 public:
  explicit FloorConnection(tcp::socket socket) : stream_(std::move(socket)) {}

  void Read() {
    request_ = {};
    http::async_read(stream_, buffer_, request_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       if (!ec) self->Answer();
                     });
  }

 private:
  void Answer() {
    response_ = {http::status::ok, request_.version()};
    response_.set(http::field::content_type, "text/plain");
    response_.body() = "ok";
    response_.keep_alive(request_.keep_alive());
    response_.prepare_payload();
    http::async_write(stream_, response_,
                      [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        if (!ec) self->Read();
                      });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
};

void Accept(tcp::acceptor& acceptor) {
  acceptor.async_accept([&acceptor](beast::error_code ec, tcp::socket socket) {
    if (ec) return;
    socket.set_option(tcp::no_delay(true));
    std::make_shared<FloorConnection>(std::move(socket))->Read();
    Accept(acceptor);
  });
}

// The minimal server in a child process, so that its CPU clock holds nothing else.
class FloorServer {
 public:
  FloorServer() : port_(FreePort()) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      asio::io_context io;
      tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
      Accept(acceptor);
      (void)!write(ready[1], "r", 1);
      io.run();
      _exit(0);
    }
    char byte;
    (void)!read(ready[0], &byte, 1);
    close(ready[0]);
    close(ready[1]);
  }
  ~FloorServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }

 private:
  unsigned short port_;
  pid_t pid_ = -1;
};

// Every thread of process `pid` (0: this one) on `cpu` alone.
void PinProcess(pid_t pid, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  const std::filesystem::path tasks =
      pid == 0 ? "/proc/self/task" : "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    const pid_t thread = static_cast<pid_t>(std::stol(task.path().filename().string()));
    if (sched_setaffinity(thread, sizeof set, &set) != 0) {
      throw std::runtime_error("cannot pin thread " + std::to_string(thread));
    }
  }
}

// The CPU time of another process, all its threads, in microseconds.
double ProcessCpuMicroseconds(pid_t pid) {
  clockid_t clock;
  if (clock_getcpuclockid(pid, &clock) != 0) throw std::runtime_error("no CPU clock");
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_nsec) / 1e3;
}

struct Case {
  std::string name;
  pid_t server;
  std::function<void()> request;
  std::vector<double> microseconds = {};  // server CPU per request, one a round
};

// A kugelwerk process with a browser's session and what it is asked.
class Kugelwerk {
 public:
  explicit Kugelwerk(const std::filesystem::path& executable)
      : server(executable, FreePort(), ""),
        files_(server.port()),
        browser_(server.port()),
        inputs_(InputsOfAFreshPage()) {}

  void StaticFile() { files_.Send(http::verb::get, "/kw/kugelwerk.css", ""); }
  // Steps on and back by turns, so the page stays where it is.
  void OptionArrow() { Click((turn_ = !turn_) ? "IWImageButton36" : "IWImageButton35"); }
  void DrawArrow() { Click((turn_ = !turn_) ? "IWImageButton1" : "IWImageButton2"); }

  Server server;

 private:
  // As the page's script posts it, with the version of the snapshot the browser holds.
  void Click(const std::string& control) {
    const auto answer = browser_.Click(Event(control, "async", inputs_));
    if (answer.result() != http::status::ok) throw std::runtime_error(control + " refused");
  }

  Client files_;
  Browser browser_;
  const std::string inputs_;
  bool turn_ = false;
};

// Measures the cases in rounds, prints their medians, and tells whether the first
// executable's arrows are within their bounds. `placement` names where the threads run.
bool MeasureAndPrint(std::vector<Case>& cases, const char* placement) {
  for (Case& c : cases) c.microseconds.clear();
  // The cases take turns in every round, so the machine's other work falls on all alike.
  for (int round = 0; round < kRounds; ++round) {
    for (Case& c : cases) {
      for (int i = 0; i < 20; ++i) c.request();  // what the case before left behind goes first
      const double start = ProcessCpuMicroseconds(c.server);
      for (int i = 0; i < kRequestsPerRound; ++i) c.request();
      c.microseconds.push_back((ProcessCpuMicroseconds(c.server) - start) / kRequestsPerRound);
    }
  }

  const double baseline = Median(cases.front().microseconds);
  std::printf(
      "Server CPU per request, %s, one at a time on a keep-alive connection, median of %d "
      "rounds of %d:\n",
      placement, kRounds, kRequestsPerRound);
  for (const Case& c : cases) {
    const double median = Median(c.microseconds);
    std::printf("  %-40s %8.1f us  %5.2f x the floor\n", c.name.c_str(), median, median / baseline);
  }
  const double arrow = Median(cases[2].microseconds) / baseline;
  const double draw_arrow = Median(cases[3].microseconds) / baseline;
  const bool arrow_within = arrow <= kArrowBound;
  const bool draw_arrow_within = draw_arrow <= kDrawArrowBound;
  std::printf("an arrow click (an option's arrow) costs %.2f times the floor (at most %.0f): %s\n",
              arrow, kArrowBound, arrow_within ? "yes" : "NO");
  std::printf("a draw arrow costs %.2f times the floor (at most %.0f): %s\n", draw_arrow,
              kDrawArrowBound, draw_arrow_within ? "yes" : "NO");
  return arrow_within && draw_arrow_within;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread: the child of a fork has only the forking thread.
  FloorServer floor;
  std::vector<std::filesystem::path> executables;
  for (int i = 1; i < argc; ++i) executables.emplace_back(argv[i]);
  if (executables.empty()) executables.emplace_back("build/kugelwerk");
  Client to_floor(floor.port());
  std::vector<Case> cases;
  cases.push_back(
      {"minimal Beast server", floor.pid(), [&] { to_floor.Send(http::verb::get, "/", ""); }});
  std::vector<std::unique_ptr<Kugelwerk>> servers;
  for (const auto& executable : executables) {
    servers.push_back(std::make_unique<Kugelwerk>(executable));
    Kugelwerk& k = *servers.back();
    const std::string name = executables.size() > 1 ? executable.string() + ": " : "";
    const pid_t pid = k.server.pid();
    cases.push_back({name + "static file", pid, [&k] { k.StaticFile(); }});
    cases.push_back({name + "option arrow", pid, [&k] { k.OptionArrow(); }});
    cases.push_back({name + "draw arrow", pid, [&k] { k.DrawArrow(); }});
  }

  const bool placed_within = MeasureAndPrint(cases, "where the scheduler puts the threads");
  const int cpu = std::max(0, sched_getcpu());
  PinProcess(0, cpu);
  PinProcess(floor.pid(), cpu);
  for (const auto& server : servers) PinProcess(server->server.pid(), cpu);
  const bool within = MeasureAndPrint(cases, "every thread on one core");
  std::printf("the bounds hold where the scheduler puts the threads: %s; on one core: %s\n",
              placed_within ? "yes" : "no", within ? "yes" : "NO");
  return within ? 0 : 1;
}
