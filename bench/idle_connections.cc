// The server under the common service limit of 1,024 open files, with 1,100 idle connections
// open: how long a normal page load takes and how busy the server is, each beside the same
// figure without the idle connections. The server runs as its own process (a copy in a
// folder of its own, on the demo history), since the limit is the process's.
//
//   bench-idle_connections [server executable]   (default: kugelwerk beside this program)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The child process sets this limit on itself before exec, so 1,100 idle connections plus the
// server's own files exceed it.
constexpr rlim_t kServerFileLimit = 1024;
constexpr int kIdleConnections = 1100;
constexpr int kPageLoads = 15;
// PageLoad sets this as the receive timeout. It applies to each read call separately, not to the
// whole answer.
constexpr auto kLoadTimeout = std::chrono::seconds(3);
constexpr auto kCpuWindow = std::chrono::seconds(2);

// Makes a blocking connect to 127.0.0.1. It returns the descriptor, which the caller must close,
// or -1 if the socket or the connect fails.
int Connect(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Binding to port 0 lets the kernel choose an unused port. The socket is closed at once so that
// the server can bind the same number.
unsigned short FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// One page load on a new connection, as a new browser makes it: milliseconds until the
// whole answer is in, or -1 when none came within the timeout.
double PageLoad(unsigned short port) {
  const auto start = Clock::now();
  const int fd = Connect(port);
  if (fd < 0) return -1;
  timeval timeout{static_cast<time_t>(kLoadTimeout.count()), 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  // "Connection: close" makes the server end the connection after its answer, so the read loop
  // stops at end-of-file.
  const std::string request = "GET /Kugelwerk/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
    close(fd);
    return -1;
  }
  std::string answer;
  char buf[16384];
  // Reads until read returns 0 (end-of-file) or -1 (error or receive timeout).
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) answer.append(buf, n);
  close(fd);
  // Only a 200 status counts as a load, and the time includes the connect.
  if (!answer.starts_with("HTTP/1.1 200")) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median and the worst time cover successful loads only. Both stay 0 when every load failed.
struct Loads {
  double median = 0;
  double worst = 0;
  int failed = 0;
};

Loads PageLoads(unsigned short port) {
  std::vector<double> times;
  Loads loads;
  for (int i = 0; i < kPageLoads; ++i) {
    const double ms = PageLoad(port);
    if (ms < 0) {
      ++loads.failed;
    } else {
      times.push_back(ms);
    }
  }
  if (times.empty()) return loads;
  std::sort(times.begin(), times.end());
  // With an even count this takes the upper median: 14 successful loads give index 7, the
  // eighth-fastest.
  loads.median = times[times.size() / 2];
  loads.worst = times.back();
  return loads;
}

// The process's CPU time in seconds (user and system).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may contain spaces, so parsing starts 2 characters after the
  // last ')', skipping ") "; the next field is field 3 of the stat line.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    // Fields 14 and 15 are user and system time in clock ticks.
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Per cent of one core the server used over the window.
double CpuPercent(pid_t pid) {
  const double before = CpuSeconds(pid);
  std::this_thread::sleep_for(kCpuWindow);
  // 100 means one full core, so a multithreaded server can exceed it; 0.5 s of CPU over the 2 s
  // window gives 25 %.
  return 100.0 * (CpuSeconds(pid) - before) / std::chrono::duration<double>(kCpuWindow).count();
}

void Print(const char* what, const Loads& loads, double cpu) {
  std::printf("  %-28s page load median %7.2f ms, worst %7.2f ms, %d of %d failed; CPU %5.1f %%\n",
              what, loads.median, loads.worst, loads.failed, kPageLoads, cpu);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path server_exe = argc > 1 ? fs::path(argv[1]) : self.parent_path() / "kugelwerk";
  // This side holds 1,100 sockets of its own.
  rlimit own{};
  // The soft limit is raised to the hard limit, and the bench needs room for the 1,100 idle
  // sockets plus a margin of 100.
  getrlimit(RLIMIT_NOFILE, &own);
  own.rlim_cur = own.rlim_max;
  setrlimit(RLIMIT_NOFILE, &own);
  if (own.rlim_cur < kIdleConnections + 100) {
    std::printf("idle connections: skipped, this process may open only %llu files\n",
                static_cast<unsigned long long>(own.rlim_cur));
    return 0;
  }

  // The folder name carries this process's id, so two runs at the same time get separate folders.
  const fs::path dir = fs::temp_directory_path() / ("kw-bench-idle-" + std::to_string(getpid()));
  fs::create_directories(dir / "work");
  fs::copy_file(server_exe, dir / "kugelwerk");
  fs::create_directory_symlink(server_exe.parent_path() / "static", dir / "static");
  const unsigned short port = FreePort();
  std::ofstream(dir / "kugelwerk.ini") << "[Server]\nPort=" << port << "\n";
  // Both paths are quoted for the shell. The demo history program writes Zahlen08.dat into the
  // work folder, and a nonzero exit ends the bench with status 1.
  const std::string demo = "'" + (self.parent_path() / "kugelwerk-demo-history").string() + "' '" +
                           (dir / "work" / "Zahlen08.dat").string() + "' >/dev/null";
  if (std::system(demo.c_str()) != 0) return 1;

  const pid_t pid = fork();
  if (pid == 0) {
    // The limit set here is inherited across exec by the server. The exit codes 99, 98 and 97 mark
    // which step failed.
    const rlimit limit{kServerFileLimit, kServerFileLimit};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || chdir((dir / "work").c_str()) != 0) _exit(99);
    if (!freopen("/dev/null", "w", stdout)) _exit(98);
    execl((dir / "kugelwerk").c_str(), "kugelwerk", nullptr);
    _exit(97);
  }
  // Waits for a first successful page load: up to 100 tries, 50 ms apart. The bench goes on even
  // if none succeeds.
  for (int i = 0; i < 100 && PageLoad(port) < 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  std::printf("Page loads under a limit of %llu open files (%s):\n",
              static_cast<unsigned long long>(kServerFileLimit), server_exe.c_str());
  const Loads base = PageLoads(port);
  // CPU is sampled after the page loads, over a window without any requests.
  const double base_cpu = CpuPercent(pid);
  Print("no idle connections:", base, base_cpu);

  std::vector<int> idle;
  for (int i = 0; i < kIdleConnections; ++i) {
    const int fd = Connect(port);
    // Failed connects are dropped, and the printed label shows how many connections succeeded.
    if (fd >= 0) idle.push_back(fd);
  }
  // Gives the server a second to take in the connections before its CPU is sampled with only idle
  // connections open.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double idle_cpu = CpuPercent(pid);
  const Loads loaded = PageLoads(port);
  char what[64];
  std::snprintf(what, sizeof what, "%zu idle connections:", idle.size());
  Print(what, loaded, idle_cpu);
  // The ratios are printed only when both medians are positive; then both worst times are positive
  // too.
  if (base.median > 0 && loaded.median > 0) {
    std::printf("  ratio to no idle connections: page load median %.2f, worst %.2f\n",
                loaded.median / base.median, loaded.worst / base.worst);
  }

  for (const int fd : idle) close(fd);
  kill(pid, SIGTERM);
  // waitpid reaps the server before its folder is removed.
  waitpid(pid, nullptr, 0);
  fs::remove_all(dir);
  return 0;
}
