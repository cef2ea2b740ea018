// The real server process: its settings file beside the executable, the port it answers
// on, gzip and keep-alive over a socket, and a start that fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <boost/asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using boost::asio::ip::tcp;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

unsigned short FreePort() {
  boost::asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(tcp::v4(), 0));
  return acceptor.local_endpoint().port();
}

bool CanBind(unsigned short port) {
  boost::asio::io_context io;
  boost::system::error_code ec;
  tcp::acceptor acceptor(io);
  acceptor.open(tcp::v4(), ec);
  acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  acceptor.bind(tcp::endpoint(tcp::v4(), port), ec);
  return !ec;
}

// Sends raw HTTP, writing while it reads (many pipelined requests would otherwise block
// both sides), and returns what the server answers until it closes, or until `limit` has
// passed: a server that stopped answering fails the test instead of hanging it.
std::string Fetch(unsigned short port, const std::string& request,
                  std::chrono::seconds limit = std::chrono::seconds(30)) {
  boost::asio::io_context io;
  tcp::socket socket(io);
  boost::system::error_code ec;
  socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), ec);
  if (ec) return "";
  boost::asio::async_write(socket, boost::asio::buffer(request),
                           [](boost::system::error_code, std::size_t) {});
  std::string answer;
  std::array<char, 4096> buf;
  std::function<void()> read = [&] {
    socket.async_read_some(boost::asio::buffer(buf),
                           [&](boost::system::error_code read_ec, std::size_t n) {
                             answer.append(buf.data(), n);
                             if (!read_ec) read();
                           });
  };
  read();
  io.run_for(limit);
  return answer;
}

std::string Get(unsigned short port, const std::string& path, const std::string& extra = "") {
  return Fetch(port,
               "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + extra + "\r\n");
}

// A copy of the server in a folder of its own, started from another working directory.
class ServerProcess {
 public:
  ServerProcess()
      : dir_(fs::temp_directory_path() /
             ("kw-proc-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))) {
    fs::create_directories(dir_ / "work");
    fs::copy_file(KUGELWERK_BIN, exe());
    fs::create_directory_symlink(KUGELWERK_STATIC, dir_ / "static");
  }
  ~ServerProcess() {
    Stop();
    fs::remove_all(dir_);
  }
  fs::path exe() const { return dir_ / "kugelwerk"; }
  fs::path ini() const { return dir_ / "kugelwerk.ini"; }
  fs::path log() const { return dir_ / "kugelwerk.log"; }
  fs::path request_log() const { return dir_ / "kugelwerk-requests.log"; }

  // The console goes to a file, or with `console_fd` to that descriptor (a pipe nobody
  // reads). Standard input is no terminal, as under a service manager.
  void Start(int console_fd = -1) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir((dir_ / "work").c_str()) != 0) _exit(99);
      const std::string out = (dir_ / "console.txt").string();
      if (console_fd >= 0 ? dup2(console_fd, STDOUT_FILENO) < 0
                          : !freopen(out.c_str(), "w", stdout)) {
        _exit(98);
      }
      if (!freopen("/dev/null", "r", stdin)) _exit(96);
      execl(exe().c_str(), "kugelwerk", nullptr);
      _exit(97);
    }
  }
  void Signal(int signal) const { kill(pid_, signal); }
  // The exit status once the process has ended by itself within `limit`, else nullopt.
  std::optional<int> ExitWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool WaitUntilAnswering(unsigned short port) {
    for (int i = 0; i < 100; ++i) {
      if (!Get(port, "/Kugelwerk").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Ends the process as Ctrl+C does; returns its exit status. One that does not end within
  // 5 s is killed, and the status is -1.
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    if (std::optional<int> status = ExitWithin(std::chrono::seconds(5))) return *status;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
  }
  std::string Console() const { return ReadFile(dir_ / "console.txt"); }

 private:
  static inline int counter_ = 0;
  fs::path dir_;
  pid_t pid_ = -1;
};

TEST(ServerProcess, SettingsBesideTheExecutableGiveThePortWhateverTheWorkingDirectory) {
  ServerProcess server;
  const unsigned short port = FreePort();
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start();
  ASSERT_TRUE(server.WaitUntilAnswering(port));
  const std::string page = Get(port, "/Kugelwerk/");
  EXPECT_NE(page.find("HTTP/1.1 200"), std::string::npos);
  EXPECT_NE(page.find("<title>Kugelwerk Online Version</title>"), std::string::npos);
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_NE(server.Console().find("Kugelwerk WEB"), std::string::npos);
  EXPECT_NE(ReadFile(server.log()).find("Sitzung"), std::string::npos);
  EXPECT_NE(ReadFile(server.request_log()).find("GET /Kugelwerk/ 200"), std::string::npos);
}

TEST(ServerProcess, TextAnswersAreCompressedAndConnectionsKeptAlive) {
  ServerProcess server;
  const unsigned short port = FreePort();
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start();
  ASSERT_TRUE(server.WaitUntilAnswering(port));
  const std::string two =
      Fetch(port,
            "GET /kw/kugelwerk.js HTTP/1.1\r\nHost: x\r\nAccept-Encoding: gzip\r\n\r\n"
            "GET /kw/kugelwerk.css HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_NE(two.find("Content-Encoding: gzip"), std::string::npos);
  EXPECT_NE(two.find("HTTP/1.1 200", two.find("HTTP/1.1 200") + 1), std::string::npos);
}

TEST(ServerProcess, FirstStartWritesTheSettingsFileAndAnswersOnPort81) {
  if (!CanBind(81)) GTEST_SKIP() << "port 81 is not free or not ours to bind";
  ServerProcess server;
  server.Start();
  ASSERT_TRUE(server.WaitUntilAnswering(81));
  EXPECT_EQ(ReadFile(server.ini()), "[Server]\nPort=81\n\n[SQL]\nParamFile=\nDrivername=MySQL\n");
}

// A server that cannot serve must not look like one that does to a service manager.
TEST(ServerProcess, APortTakenEndsTheProcessWithAReasonInGerman) {
  boost::asio::io_context io;
  tcp::acceptor taken(io, tcp::endpoint(tcp::v4(), 0));
  const unsigned short port = taken.local_endpoint().port();
  ServerProcess server;
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start();
  EXPECT_EQ(server.ExitWithin(std::chrono::seconds(10)), 1);
  const std::string expected =
      "Error: Port " + std::to_string(port) + " lässt sich nicht öffnen: er ist belegt";
  EXPECT_NE(server.Console().find(expected), std::string::npos) << server.Console();
  EXPECT_NE(ReadFile(server.log()).find(expected), std::string::npos);
  EXPECT_NE(ReadFile(server.log()).find("Der Server läuft nicht."), std::string::npos);
}

TEST(ServerProcess, PortNoSocketCanHaveEndsTheProcessWithAReasonInGerman) {
  ServerProcess server;
  std::ofstream(server.ini()) << "[Server]\nPort=99999\n";
  server.Start();
  EXPECT_EQ(server.ExitWithin(std::chrono::seconds(10)), 1);
  const std::string log = ReadFile(server.log());
  EXPECT_NE(log.find("Error: Ungültiger Port 99999 in "), std::string::npos) << log;
  EXPECT_EQ(log.find("localhost:"), std::string::npos) << log;
}

// Closing the control terminal sends SIGHUP, a rotation tool sends it after moving the logs:
// neither may end the server. SIGQUIT stops it in order, as SIGTERM does.
TEST(ServerProcess, HangUpOpensTheLogsAnewAndQuitStopsInOrder) {
  ServerProcess server;
  const unsigned short port = FreePort();
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start();
  ASSERT_TRUE(server.WaitUntilAnswering(port));
  fs::rename(server.log(), server.log().string() + ".1");
  server.Signal(SIGHUP);
  server.Signal(SIGUSR1);
  std::string log;
  for (int i = 0; i < 100 && log.find("Logdateien neu geöffnet") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    log = ReadFile(server.log());
  }
  EXPECT_NE(log.find("Logdateien neu geöffnet"), std::string::npos) << log;
  EXPECT_NE(Get(port, "/Kugelwerk/").find("HTTP/1.1 200"), std::string::npos);
  server.Signal(SIGQUIT);
  EXPECT_EQ(server.ExitWithin(std::chrono::seconds(5)), 0);
  EXPECT_NE(ReadFile(server.log()).find("Server wird beendet."), std::string::npos);
}

// Many requests that each log a line, pipelined on one connection, with the console a pipe
// that nobody reads: every one is answered, and SIGTERM still ends the process.
TEST(ServerProcess, AConsoleNobodyReadsHoldsUpNeitherRequestsNorTheStop) {
  int console[2];
  ASSERT_EQ(pipe2(console, O_CLOEXEC), 0);
  ServerProcess server;
  const unsigned short port = FreePort();
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start(console[1]);
  close(console[1]);
  ASSERT_TRUE(server.WaitUntilAnswering(port));
  // Each is an event from another site's page: refused, and logged with its origin.
  constexpr int kRequests = 6000;
  std::string requests;
  for (int i = 0; i < kRequests; ++i) {
    requests += "POST /Kugelwerk/event HTTP/1.1\r\nHost: x\r\nOrigin: http://fremd.example/" +
                std::string(200, 'x') + "\r\nContent-Length: 0\r\n" +
                (i + 1 == kRequests ? "Connection: close\r\n" : "") + "\r\n";
  }
  const std::string answers = Fetch(port, requests);
  int refused = 0;
  for (std::size_t at = answers.find("HTTP/1.1 403"); at != std::string::npos;
       at = answers.find("HTTP/1.1 403", at + 1)) {
    ++refused;
  }
  EXPECT_EQ(refused, kRequests);
  EXPECT_NE(Get(port, "/Kugelwerk/").find("HTTP/1.1 200"), std::string::npos);
  EXPECT_EQ(server.Stop(), 0);
  close(console[0]);
}

// A killed process loses no request line that is a second old.
TEST(ServerProcess, RequestLinesAreInTheirFileWithinASecond) {
  ServerProcess server;
  const unsigned short port = FreePort();
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start();
  ASSERT_TRUE(server.WaitUntilAnswering(port));
  for (int i = 0; i < 300; ++i) Get(port, "/kw/nichts-" + std::to_string(i));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  server.Signal(SIGKILL);
  server.ExitWithin(std::chrono::seconds(5));
  const std::string log = ReadFile(server.request_log());
  for (int i = 0; i < 300; ++i) {
    EXPECT_NE(log.find("GET /kw/nichts-" + std::to_string(i) + " 404"), std::string::npos) << i;
  }
}

TEST(ServerProcess, ValuesFromRequestsAreLoggedEscapedAndCut) {
  ServerProcess server;
  const unsigned short port = FreePort();
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start();
  ASSERT_TRUE(server.WaitUntilAnswering(port));
  std::smatch cookie;
  const std::string page = Get(port, "/Kugelwerk/");
  ASSERT_TRUE(
      std::regex_search(page, cookie, std::regex("Set-Cookie: (kw_session_[a-z]+=[0-9a-f]+)")));
  const auto post = [&](const std::string& body) {
    return Fetch(port,
                 "POST /Kugelwerk/event HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                 "Cookie: " +
                     cookie[1].str() +
                     "\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                     "Content-Length: " +
                     std::to_string(body.size()) + "\r\n\r\n" + body);
  };
  post("_control=x%0D%0ASitzung+deadbeef+beendet%1B%5B2J&_event=click&_mode=async");
  post("_control=" + std::string(10000, 'y') + "&_event=click&_mode=async");
  EXPECT_EQ(server.Stop(), 0);

  const std::string log = ReadFile(server.log());
  EXPECT_NE(log.find("x\\r\\nSitzung deadbeef beendet\\x1b[2J"), std::string::npos) << log;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.starts_with("Sitzung deadbeef")) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_LT(line.size(), 800u) << line.substr(0, 100);
  }
}

}  // namespace
