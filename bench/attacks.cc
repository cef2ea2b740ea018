// The server under the attacks and the busy machine that once locked visitors out or changed
// what a run gives, each measured against a quiet baseline of the same run:
//   - new visitors' page loads (each on a new connection, without a session) alone, and while
//     one client with 4 sessions of 2 connections each posts restrictive generations back to
//     back, with the per-address limit of generations and without it: p99 as the ratio to
//     alone; the check: every visitor gets the page, p99 within 5x;
//   - a generation with a start value alone and beside two busy loops on the machine (threads
//     of this program at normal priority, one per core of a 2-core machine): its tips and its
//     time as the ratio to alone; the check: the same tips;
//   - the server's resident memory before and after 256 sessions in use (a page load, an arrow
//     click, a chart with its picture) at [Sessions] MaxMemoryMB=16: the growth as the ratio
//     to the ceiling; the check: at most 20 MB.
//
//   bench-attacks [path/to/kugelwerk]
//
// Exits with 1 when a check fails.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "load_harness.h"

namespace {

using namespace load;

// Options that leave few candidates: 48 tips, 100 (thousand) attempts each, a narrow cross sum.
std::string RestrictiveInputs(const std::string& start_value = "") {
  return InputsOfAFreshPage([&start_value](TIWForm2& page) {
    page.Updown9->SetText("48");
    page.Updown7->SetText("100");
    page.CheckBox3->SetChecked(true);
    page.Updown3->SetText("0");
    page.Updown2->SetText("240");
    page.Updown15->SetText("279");
    page.Startwert->SetText(start_value);
  });
}

bool Failed(bool failed, const char* check) {
  std::printf("  check: %s: %s\n", check, failed ? "FAILED" : "ok");
  std::fflush(stdout);
  return failed;
}

struct Visits {
  Percentiles times;
  int unanswered = 0;
};

// `count` new visitors, one after the other, each on a connection of its own.
Visits NewVisitors(unsigned short port, int count) {
  std::vector<double> times;
  Visits visits;
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    try {
      Client client(port);
      client.LimitWait(std::chrono::seconds(30));
      const auto page = client.Send(http::verb::get, "/Kugelwerk/", "");
      if (page.result_int() != 200) throw std::runtime_error("no page");
      times.push_back(Milliseconds(Clock::now() - start));
    } catch (const std::exception&) {
      ++visits.unanswered;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  visits.times = Of(times);
  return visits;
}

// `server_settings`: lines of the section [Server].
bool FourSessionAttack(const std::filesystem::path& executable, const char* what,
                       const std::string& server_settings) {
  std::printf("\nnew visitors during the attack of 4 sessions x 2 connections, %s\n", what);
  Server server(executable, FreePort(), server_settings + "[Sessions]\nNewSessionsPerMinute=0\n");
  constexpr int kVisitors = 40;
  const Visits alone = NewVisitors(server.port(), kVisitors);
  std::printf("  page alone:          p50 %8.1f ms   p99 %8.1f ms\n", alone.times.p50,
              alone.times.p99);

  const std::string inputs = RestrictiveInputs();
  std::vector<std::unique_ptr<Browser>> sessions;
  for (int i = 0; i < 4; ++i) sessions.push_back(std::make_unique<Browser>(server.port()));
  std::atomic<bool> stop = false;
  std::atomic<int> posted = 0;
  std::vector<std::thread> attackers;
  for (int i = 0; i < 8; ++i) {
    attackers.emplace_back([&, i] {
      Client client(server.port());
      while (!stop) {
        try {
          client.Send(http::verb::post, "/Kugelwerk/event", sessions[i / 2]->cookie,
                      Event("BitBtn4", "submit", inputs));
          ++posted;
        } catch (const std::exception&) {
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const Visits attacked = NewVisitors(server.port(), kVisitors);
  stop = true;
  for (auto& attacker : attackers) attacker.join();
  const double ratio = attacked.times.p99 / alone.times.p99;
  std::printf(
      "  page during attack:  p50 %8.1f ms   p99 %8.1f ms (%.1fx); %d of %d unanswered; "
      "%d generations posted\n",
      attacked.times.p50, attacked.times.p99, ratio, attacked.unanswered, kVisitors, posted.load());
  return Failed(attacked.unanswered > 0 || !(ratio <= 5), "every visitor gets the page, p99 <= 5x");
}

struct Run {
  std::string status;
  std::string tips;  // the grid's rows
  int rows = 0;
  double ms = 0;
};

Run SeededRun(unsigned short port, const std::string& inputs) {
  const Browser browser(port);
  Client readable(port, /*gzip=*/false);
  const auto start = Clock::now();
  const auto answer = readable.Send(http::verb::post, "/Kugelwerk/event", browser.cookie,
                                    Event("BitBtn4", "submit", inputs));
  Run run;
  run.ms = Milliseconds(Clock::now() - start);
  const std::string& page = answer.body();
  std::smatch match;
  if (std::regex_search(page, match, std::regex("id=\"Status\"[^>]*>([^<]*)<"))) {
    run.status = match[1];
  }
  const std::size_t grid = page.find("id=\"IWGrid1\"");
  const std::size_t body = page.find("<tbody>", grid);
  const std::size_t end = page.find("</tbody>", body);
  if (grid != std::string::npos && body != std::string::npos && end != std::string::npos) {
    run.tips = page.substr(body, end - body);
  }
  for (std::size_t at = run.tips.find("<tr"); at != std::string::npos;
       at = run.tips.find("<tr", at + 1)) {
    ++run.rows;
  }
  return run;
}

bool SeededRunBesideBusyLoops(const std::filesystem::path& executable) {
  std::printf("\na generation with a start value alone and beside two busy loops\n");
  Server server(executable, FreePort(), "[Sessions]\nNewSessionsPerMinute=0\n");
  const std::string inputs = RestrictiveInputs("4711");
  const Run alone = SeededRun(server.port(), inputs);
  std::printf("  alone:       %2d rows in %7.0f ms: %s\n", alone.rows, alone.ms,
              alone.status.c_str());
  std::atomic<bool> stop = false;
  std::vector<std::thread> loops;
  for (int i = 0; i < 2; ++i) {
    loops.emplace_back([&] {
      volatile unsigned long spin = 0;
      while (!stop.load(std::memory_order_relaxed)) spin = spin + 1;
    });
  }
  const Run busy = SeededRun(server.port(), inputs);
  stop = true;
  for (auto& loop : loops) loop.join();
  std::printf("  busy loops:  %2d rows in %7.0f ms (%.1fx): %s\n", busy.rows, busy.ms,
              busy.ms / alone.ms, busy.status.c_str());
  return Failed(alone.tips.empty() || busy.tips != alone.tips || busy.status != alone.status,
                "the same tips");
}

bool MemoryOfUsedSessions(const std::filesystem::path& executable) {
  constexpr int kCeilingMb = 16;
  constexpr int kSessions = 256;
  std::printf("\nresident memory of %d sessions in use at MaxMemoryMB=%d\n", kSessions, kCeilingMb);
  Server server(
      executable, FreePort(),
      "[Sessions]\nNewSessionsPerMinute=0\nMaxMemoryMB=" + std::to_string(kCeilingMb) + "\n");
  const std::string inputs = InputsOfAFreshPage();
  const std::regex picture("/Kugelwerk/image/IWImage1/[0-9]+\\.png");
  const auto use = [&] {
    Browser browser(server.port());
    browser.client.Send(http::verb::post, "/Kugelwerk/event", browser.cookie,
                        Event("IWImageButton1", "async", inputs));
    Client readable(server.port(), /*gzip=*/false);
    const auto chart = readable.Send(http::verb::post, "/Kugelwerk/event", browser.cookie,
                                     Event("IWGradButton3", "async", inputs));
    std::smatch address;
    if (std::regex_search(chart.body(), address, picture)) {
      browser.client.Send(http::verb::get, address.str(), browser.cookie);
    }
  };
  use();  // what the process sets up once: fonts, the chart cache's picture
  const double before = server.RssMb();
  for (int i = 0; i < kSessions; ++i) use();
  const double after = server.RssMb();
  const double growth = after - before;
  std::printf(
      "  RSS %.1f MB before, %.1f MB after: +%.1f MB (%.2fx the ceiling), %.0f KiB a "
      "session\n",
      before, after, growth, growth / kCeilingMb, growth * 1024 / kSessions);
  return Failed(growth > 20, "at most 20 MB");
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path executable = argc > 1 ? argv[1] : "build/kugelwerk";
  std::printf("server %s\n", executable.c_str());
  bool failed = false;
  failed |= FourSessionAttack(executable, "at most 2 generations per address (the default)", "");
  failed |= FourSessionAttack(executable, "any number of generations per address",
                              "LongTasksPerAddress=1000\n");
  failed |= SeededRunBesideBusyLoops(executable);
  failed |= MemoryOfUsedSessions(executable);
  return failed ? 1 : 0;
}
