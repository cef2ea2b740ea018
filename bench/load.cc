// The whole server under load on loopback: starts the given kugelwerk executable in a folder of
// its own (settings file, static files, the demo history as draw file) and measures, in one
// run, an arrow click (one step back or on in the draws) of one session
//   - while one address floods the server with page loads that carry no session cookie,
//   - beside two sessions that run the heaviest generation the options allow (48 tips, 100,000
//     attempts per tip, every weighting option),
//   - under mixed load (80 % arrows, 10 % generations with the default options, 10 % chart
//     clicks with their pictures) over 500 and over 2,000 live sessions,
// each as p50/p99 and as the ratio to the click alone, measured right before each phase (the
// machine's other work changes within a run); for the mixed load also its throughput (events
// a second) and the p99 of every event and of each kind. Then the server's memory (RSS) before
// and after many cookieless page loads, with the server's CPU time per new page.
//
//   bench-load [path/to/kugelwerk] [cookieless loads, default 50000]
//
// The executable may be of any commit: the bench only speaks HTTP to it, so the figures of
// two commits can be set side by side. Settings of the section [Sessions] switch the
// per-address limit off and set the memory ceiling; an executable that does not know them
// ignores them.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "load_harness.h"

namespace {

using namespace load;

constexpr int kMaxMemoryMb = 512;
constexpr int kFloodConnections = 8;
constexpr auto kPhase = std::chrono::seconds(8);
// Arrow clicks measured per phase: a p99 of a few hundred clicks is their third-slowest and
// swings from run to run with the machine's other work.
constexpr int kArrows = 2000;

class Bench {
 public:
  explicit Bench(Server& server)
      : server_(server),
        inputs_(InputsOfAFreshPage()),
        heavy_(InputsOfAFreshPage([](TIWForm2& page) {
          page.Updown9->SetText("48");
          page.Updown7->SetText("100");
          for (web::CheckBox* box :
               {page.CheckBox1, page.CheckBox11, page.CheckBox6, page.Checkbox12, page.CheckBox2,
                page.CheckBox14, page.CheckBox10, page.CheckBox19}) {
            box->SetChecked(true);
          }
        })) {}

  // Steps back and on by turns, so the shown draw stays where it is.
  double Arrow(Browser& browser) {
    const char* button = browser.arrows++ % 2 == 0 ? "IWImageButton1" : "IWImageButton2";
    const auto start = Clock::now();
    browser.Click(Event(button, "async", inputs_));
    return Milliseconds(Clock::now() - start);
  }

  void Generate(Browser& browser, bool heavy) {
    browser.Click(Event("BitBtn4", "submit", heavy ? heavy_ : inputs_));
  }

  // The chart button and the picture its answer names, as a desktop browser asks for it.
  double Chart(Browser& browser) {
    const auto start = Clock::now();
    const std::string answer = PlainBody(browser.Click(Event("IWGradButton3", "async", inputs_)));
    static const std::regex picture("/Kugelwerk/image/IWImage1/[0-9a-f]+/w1\\.png");
    std::smatch address;
    if (std::regex_search(answer, address, picture)) {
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
    Percentiles generations;
    Percentiles charts;
    Percentiles all;
    double events_per_second = 0;
  };
  MixedTimes Mixed(int sessions) {
    std::vector<std::unique_ptr<Browser>> browsers;
    for (int i = 0; i < sessions; ++i) {
      browsers.push_back(std::make_unique<Browser>(server_.port()));
      Arrow(*browsers.back());
    }
    constexpr int kThreads = 4;
    enum Kind { kArrow, kGeneration, kChart, kKinds };
    std::vector<std::array<std::vector<double>, kKinds>> times(kThreads);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto end = start + kPhase;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        std::mt19937 random(t);
        // Each thread drives its own share of the sessions, one request at a time.
        std::uniform_int_distribution<int> pick(0, sessions / kThreads - 1);
        while (Clock::now() < end) {
          Browser& browser = *browsers[pick(random) * kThreads + t];
          const int kind = static_cast<int>(random() % 10);
          if (kind == 0) {
            const auto begin = Clock::now();
            Generate(browser, false);
            times[t][kGeneration].push_back(Milliseconds(Clock::now() - begin));
          } else if (kind == 1) {
            times[t][kChart].push_back(Chart(browser));
          } else {
            times[t][kArrow].push_back(Arrow(browser));
          }
        }
      });
    }
    for (auto& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::array<std::vector<double>, kKinds> by_kind;
    std::vector<double> all;
    for (const auto& thread_times : times) {
      for (int k = 0; k < kKinds; ++k) {
        by_kind[k].insert(by_kind[k].end(), thread_times[k].begin(), thread_times[k].end());
        all.insert(all.end(), thread_times[k].begin(), thread_times[k].end());
      }
    }
    return {Of(by_kind[kArrow]), Of(by_kind[kGeneration]), Of(by_kind[kChart]), Of(all),
            static_cast<double>(all.size()) / seconds};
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
  Server server(
      executable, FreePort(),
      "[Sessions]\nNewSessionsPerMinute=0\nMaxMemoryMB=" + std::to_string(kMaxMemoryMb) + "\n");
  Bench bench(server);
  std::printf("server %s, memory ceiling of sessions %d MB\n", executable.c_str(), kMaxMemoryMb);

  // The click alone, measured again before each phase: its baseline from the same minute.
  const auto alone = [&] { return bench.Arrows(kArrows, std::chrono::seconds(30)); };

  Percentiles before = alone();
  Print("arrow click alone", before, before);
  int flooded = 0;
  const auto flood_start = Clock::now();
  Print("arrow under a flood of cookieless page loads",
        bench.ArrowsBeside(1, [&](int, auto& stop) { flooded = bench.Flood(1 << 30, stop); }),
        before);
  std::printf("  (the flood: %.0f page loads a second)\n",
              flooded / std::chrono::duration<double>(Clock::now() - flood_start).count());

  before = alone();
  Print("arrow click alone", before, before);
  Print("arrow beside two heaviest generations",
        bench.ArrowsBeside(2,
                           [&](int, const std::atomic<bool>& stop) {
                             Browser browser(server.port());
                             while (!stop) bench.Generate(browser, true);
                           }),
        before);

  for (const int sessions : {500, 2000}) {
    before = alone();
    Print("arrow click alone", before, before);
    const Bench::MixedTimes mixed = bench.Mixed(sessions);
    std::printf("mixed load (80/10/10), %d sessions: %.0f events a second, p99 of all %.3f ms\n",
                sessions, mixed.events_per_second, mixed.all.p99);
    Print("  arrow click in that load", mixed.arrows, before);
    // Against the arrow alone: what a generation or chart click costs a player beside the others.
    Print("  generation in that load", mixed.generations, before);
    Print("  chart click with its picture in that load", mixed.charts, before);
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
