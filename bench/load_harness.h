// What the load benchmarks share: a kugelwerk process in a folder of its own (settings file,
// static files, the demo history as draw file), a keep-alive HTTP client, a browser's session,
// and the inputs a page posts with its events. The benchmarks only speak HTTP to the server, so
// the executable may be of any commit.
#ifndef KUGELWERK_BENCH_LOAD_HARNESS_H_
#define KUGELWERK_BENCH_LOAD_HARNESS_H_

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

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
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "draws/demo_history.h"
#include "draws/draw_file.h"
#include "page/form2.h"
#include "rtl/day_count.h"
#include "rtl/scoped_temp_dir.h"
#include "web/application.h"
#include "web/form_inputs.h"

extern char** environ;

namespace load {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// One keep-alive connection, one request at a time.
class Client {
 public:
  // `gzip`: asks for compressed answers, as browsers do; without it, answers can be read.
  explicit Client(unsigned short port, bool gzip = true) : port_(port), gzip_(gzip), stream_(io_) {
    Connect();
  }

  // An answer that takes longer than `limit` throws (a new connection is needed then).
  void LimitWait(std::chrono::seconds limit) {
    const timeval wait{static_cast<time_t>(limit.count()), 0};
    setsockopt(stream_.socket().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }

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
    if (gzip_) request.set(http::field::accept_encoding, "gzip");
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
  bool gzip_;
  asio::io_context io_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
};

// The web application with our page over `draws` on the day `today`, as the server runs it
// under "/Kugelwerk/"; `config` brings the rest (what the page keeps, the request log, ...).
inline std::unique_ptr<web::Application> PageApplication(web::ApplicationConfig config,
                                                         const DrawSource& draws, double today,
                                                         ChartCache* charts = nullptr) {
  config.base_path = "/Kugelwerk/";
  return std::make_unique<web::Application>(
      std::move(config), [] { return std::make_unique<web::SessionData>(); },
      [&draws, today, charts](web::SessionData&) {
        return std::make_unique<TIWForm2>(PageEnvironment{.draws = draws,
                                                          .picture_server = "",
                                                          .today = [today] { return today; },
                                                          .chart_cache = charts});
      });
}

// The inputs a browser posts with every event, from a page of our own as a new session shows
// it, after `change` has set some of them.
inline std::string InputsOfAFreshPage(const std::function<void(TIWForm2&)>& change = {}) {
  const MemoryDrawSource none = MemoryDrawSource::Missing();
  TIWForm2 page(PageEnvironment{none, "", [] { return 0.0; }});
  page.Create();
  if (change) change(page);
  std::string body;
  const web::FormInputs inputs = page.InputsAsShown();
  for (const auto& [name, value] : inputs.fields()) {
    body += "&" + web::EncodeFormComponent(name) + "=" + web::EncodeFormComponent(value);
  }
  return body;
}

inline std::string Event(const std::string& control, const std::string& mode,
                         const std::string& inputs) {
  return "_control=" + control + "&_event=click&_mode=" + mode + inputs;
}

struct Percentiles {
  double p50 = 0;
  double p99 = 0;
};

// The processor time of this thread: what a piece of work costs, whatever else the machine runs.
inline double ThreadCpuMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The processor time of the process but this thread: the server's threads, while this one
// plays the browser.
inline double ServerCpuMilliseconds() {
  timespec process;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
  return static_cast<double>(process.tv_sec) * 1e3 + static_cast<double>(process.tv_nsec) / 1e6 -
         ThreadCpuMilliseconds();
}

// A draw file's times settle two seconds after it was written: until then the server reads it
// again for each request, since it may change once more within the file system's clock tick.
// The benchmarks measure the server as it runs between two draws.
inline void WaitUntilTheDrawFileSettles() {
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

// The demo history up to `today` as a draw file in `dir`, its times settled.
inline std::filesystem::path SettledDemoDrawFile(const std::filesystem::path& dir, double today) {
  const std::filesystem::path file = dir / kDrawFileName;
  std::ofstream(file, std::ios::binary) << EncodeDrawFile(MakeDemoHistory(today, 1955));
  WaitUntilTheDrawFileSettles();
  return file;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline Percentiles Of(std::vector<double> times) {
  if (times.empty()) return {};
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[static_cast<std::size_t>(0.99 * (times.size() - 1))]};
}

class Server {
 public:
  // `settings`: lines of the settings file after the port, e.g. "[Sessions]\nMaxMemoryMB=16\n".
  Server(const std::filesystem::path& executable, unsigned short port, const std::string& settings)
      : port_(port) {
    std::filesystem::copy_file(executable, dir_.path() / "kugelwerk");
    std::filesystem::create_directory_symlink(
        std::filesystem::canonical(executable).parent_path() / "static", dir_.path() / "static");
    std::ofstream(dir_.path() / "kugelwerk.ini") << "[Server]\nPort=" << port << "\n" << settings;
    const std::filesystem::path work = dir_.path() / "work";
    std::filesystem::create_directory(work);
    SettledDemoDrawFile(work, rtl::Today());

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
  pid_t pid() const { return pid_; }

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

inline unsigned short FreePort() {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}

// A browser with its session: opened with a page load, used by one arrow click.
// An answer's body as the browser reads it: unpacked where it came gzipped.
inline std::string Gunzip(const std::string& packed) {
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("no inflate");
  std::string out;
  char buffer[16384];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("bad gzip answer");
  return out;
}

inline std::string PlainBody(const http::response<http::string_body>& answer) {
  return answer[http::field::content_encoding] == "gzip" ? Gunzip(answer.body()) : answer.body();
}

// The version of the page's snapshot that a browser holds: the page's script posts it with
// every event, and the server sends the snapshot only when the browser's is not the present
// one. An executable that sends the snapshot with every answer ignores the field.
class HeldSnapshot {
 public:
  // Takes the version of a snapshot that an answer (its plain body) brought.
  void Note(const std::string& body) {
    const std::string marker = "data-kept=\"";
    const std::size_t at = body.find(marker);
    if (at == std::string::npos) return;
    const std::size_t from = at + marker.size();
    version_ = body.substr(from, body.find('"', from) - from);
  }
  // The field an event posts.
  std::string Field() const { return version_.empty() ? "" : "&_kept=" + version_; }

 private:
  std::string version_;
};

// A browser with its session on one keep-alive connection, posting events as the page does.
struct Browser {
  explicit Browser(unsigned short port) : client(port) {
    const auto page = client.Send(http::verb::get, "/Kugelwerk/", "");
    const std::string set_cookie(page[http::field::set_cookie]);
    cookie = set_cookie.substr(0, set_cookie.find(';'));
    snapshot.Note(PlainBody(page));
  }
  // An event (load::Event's body) with the version of the snapshot the browser holds.
  http::response<http::string_body> Click(const std::string& event) {
    auto answer = client.Send(http::verb::post, "/Kugelwerk/event", cookie, event + snapshot.Field());
    snapshot.Note(PlainBody(answer));
    return answer;
  }
  Client client;
  std::string cookie;
  HeldSnapshot snapshot;
  int arrows = 0;
};

}  // namespace load

#endif  // KUGELWERK_BENCH_LOAD_HARNESS_H_
