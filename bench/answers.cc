// What the page's answers cost the server, on a page over the demo history (every draw day
// from 1955 to 2017):
//
// - the answers themselves: a click on "Tipps erzeugen" (12 tips with the page's default
//   options), the whole page of a first visit, and a click on an option arrow; their bytes, and
//   their bytes and the CPU time to gzip them at levels 1 to 6 with one reused compressor, as
//   the server keeps one per thread, and with zlib's level 3 beside them (the library and level
//   the server used before);
// - the clicks over HTTP on loopback, through the real server in this process at the level it
//   uses, one keep-alive connection that asks for gzip as a browser does and posts the inputs a
//   page posts: the server's CPU time (that of the process but the client's thread) of a
//   12-tip click against an option arrow's. Each 12-tip click has a start value of its own, so
//   that no answer is the same as one before.
//
// The cases take turns in every round, so the machine's noise falls on both alike. Fails when a
// 12-tip click costs more than 3 arrow clicks.
#include <spdlog/spdlog.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "charts/chart_cache.h"
#include "draws/draw_history.h"
#include "load_harness.h"
#include "page/page_restore.h"
#include "rtl/date_text.h"
#include "web/application.h"
#include "web/gzip.h"
#include "web/http_server.h"

namespace {

constexpr int kLevelRounds = 200;
constexpr int kRounds = 60;
constexpr int kArrowsPerRound = 20;
// A round's 12-tip clicks: one alone falls too often on a moment when the machine is busy.
constexpr int kTipsPerRound = 4;
constexpr double kMostArrows = 3;

// Bytes and CPU time of gzip at one level. The compressor remembers large answers it was
// given; each round hands it the answer with one byte changed, so that it compresses every time.
struct LevelFigures {
  std::size_t bytes = 0;
  double microseconds = 0;
};

// `compress` gives the size of the gzip of its argument.
template <typename Compress>
LevelFigures Measure(const std::string& answer, Compress compress) {
  std::vector<double> times;
  std::string varied = answer;
  LevelFigures figures;
  for (int round = 0; round < kLevelRounds; ++round) {
    varied.back() = static_cast<char>('a' + round % 26);
    const double start = 1e3 * load::ThreadCpuMilliseconds();
    figures.bytes = compress(varied);
    times.push_back(1e3 * load::ThreadCpuMilliseconds() - start);
  }
  figures.microseconds = load::Median(times);
  return figures;
}

LevelFigures GzipAt(int level, const std::string& answer) {
  web::GzipCompressor gzip(level);
  return Measure(answer, [&](const std::string& data) { return gzip.Compress(data).size(); });
}

// zlib with one deflate state reset for each answer.
LevelFigures ZlibAt(int level, const std::string& answer) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("no deflate state");
  }
  std::string out(deflateBound(&stream, answer.size()), '\0');
  const LevelFigures figures = Measure(answer, [&](const std::string& data) {
    deflateReset(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    return out.size() - stream.avail_out;
  });
  deflateEnd(&stream);
  return figures;
}

void PrintLevels(const std::vector<std::pair<std::string, std::string>>& answers) {
  std::printf("The answers gzipped, bytes and CPU time (median of %d) per level:\n", kLevelRounds);
  std::printf("  %-22s %8s", "answer", "plain");
  for (int level = 1; level <= 6; ++level) std::printf("   level %d          ", level);
  std::printf("   zlib's level 3\n");
  for (const auto& [name, answer] : answers) {
    std::printf("  %-22s %8zu", name.c_str(), answer.size());
    for (int level = 1; level <= 6; ++level) {
      const LevelFigures figures = GzipAt(level, answer);
      std::printf("   %6zu B %6.1f us", figures.bytes, figures.microseconds);
    }
    const LevelFigures zlib = ZlibAt(3, answer);
    std::printf("   %6zu B %6.1f us\n", zlib.bytes, zlib.microseconds);
  }
}

constexpr char kStartValue[] = "Startwert=4711";

// The inputs with the start value of the page's inputs replaced.
std::string TipsClick(std::string inputs, int start_value) {
  const std::size_t at = inputs.find(kStartValue);
  if (at == std::string::npos) throw std::runtime_error("no start value in the inputs");
  inputs.replace(at, sizeof kStartValue - 1, "Startwert=" + std::to_string(start_value));
  return load::Event("BitBtn4", "submit", inputs);
}

std::string SessionCookie(const web::Response& response) {
  for (const auto& [name, value] : response.headers) {
    if (name == "Set-Cookie" && value.starts_with("kw_session=")) {
      return value.substr(0, value.find(';'));
    }
  }
  throw std::runtime_error("no session cookie");
}

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);
  const double today = *rtl::ParseDate("28.09.2017");
  const rtl::ScopedTempDir dir;
  const DrawHistory draws(load::SettledDemoDrawFile(dir.path(), today));
  ChartCache charts(32 << 20);
  web::ApplicationConfig config;
  config.keeping = MainPageKeeping();
  const std::unique_ptr<web::Application> application =
      load::PageApplication(config, draws, today, &charts);
  web::Application& app = *application;
  // A start value, which each 12-tip click sets anew.
  const std::string inputs =
      load::InputsOfAFreshPage([](TIWForm2& page) { page.Startwert->SetText("4711"); });

  {
    auto post = [&](const std::string& cookie, const std::string& body) {
      return app.Handle(
          {"POST", "/Kugelwerk/event", cookie, "application/x-www-form-urlencoded", body});
    };
    const web::Response page = app.Handle({"GET", "/Kugelwerk/", "", "", ""});
    const std::string cookie = SessionCookie(page);
    // The first click also shows the evaluation's draw; the second is a click like any after.
    post(cookie, TipsClick(inputs, 4711));
    const std::string tips = post(cookie, TipsClick(inputs, 4712)).body;
    const std::string arrow = post(cookie, load::Event("IWImageButton35", "async", inputs)).body;
    if (tips.find("id=\"IWGrid1\"") == std::string::npos) {
      throw std::runtime_error("the 12-tip answer holds no grid");
    }
    PrintLevels({{"12-tip click", tips}, {"whole page", page.body}, {"option arrow", arrow}});
  }

  web::HttpServer server(app, web::kAnswerGzipLevel);
  server.Listen("127.0.0.1", 0);
  server.Start(2);
  load::Browser browser(server.port());
  int start_value = 1;
  auto arrow = [&] {
    const auto answer = browser.Click(
        load::Event(++browser.arrows % 2 ? "IWImageButton36" : "IWImageButton35", "async", inputs));
    if (answer.result_int() != 200) throw std::runtime_error("arrow click failed");
  };
  auto twelve_tips = [&] {
    const auto answer = browser.Click(TipsClick(inputs, ++start_value));
    if (answer.result_int() != 200) throw std::runtime_error("12-tip click failed");
  };
  std::vector<double> arrows;
  std::vector<double> tips;
  for (int round = 0; round < kRounds; ++round) {
    arrow();
    double start = 1e3 * load::ServerCpuMilliseconds();
    for (int i = 0; i < kArrowsPerRound; ++i) arrow();
    arrows.push_back((1e3 * load::ServerCpuMilliseconds() - start) / kArrowsPerRound);
    twelve_tips();
    start = 1e3 * load::ServerCpuMilliseconds();
    for (int i = 0; i < kTipsPerRound; ++i) twelve_tips();
    tips.push_back((1e3 * load::ServerCpuMilliseconds() - start) / kTipsPerRound);
  }
  server.Stop();
  const double ratio = load::Median(tips) / load::Median(arrows);
  std::printf("Clicks over HTTP at gzip level %d, the server's CPU, median of %d rounds:\n",
              web::kAnswerGzipLevel, kRounds);
  std::printf("  %-14s %8.1f us\n", "option arrow", load::Median(arrows));
  std::printf("  %-14s %8.1f us  %5.2f x option arrow (at most %.0f)\n", "12-tip click",
              load::Median(tips), ratio, kMostArrows);
  return ratio <= kMostArrows ? 0 : 1;
}
