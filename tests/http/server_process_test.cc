// The real server process: its settings file beside the executable, the port it answers
// on, gzip and keep-alive over a socket, and a start that fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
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

// Sends raw HTTP and returns the whole answer, or "" when nobody answers.
std::string Fetch(unsigned short port, const std::string& request) {
  boost::asio::io_context io;
  tcp::socket socket(io);
  boost::system::error_code ec;
  socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), ec);
  if (ec) return "";
  boost::asio::write(socket, boost::asio::buffer(request), ec);
  std::string answer;
  char buf[4096];
  for (;;) {
    const std::size_t n = socket.read_some(boost::asio::buffer(buf), ec);
    answer.append(buf, n);
    if (ec) break;
  }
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

  void Start() {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir((dir_ / "work").c_str()) != 0) _exit(99);
      const std::string out = (dir_ / "console.txt").string();
      if (!freopen(out.c_str(), "w", stdout)) _exit(98);
      execl(exe().c_str(), "kugelwerk", nullptr);
      _exit(97);
    }
  }
  bool WaitUntilAnswering(unsigned short port) {
    for (int i = 0; i < 100; ++i) {
      if (!Get(port, "/Kugelwerk").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Ends the process as Ctrl+C does; returns its exit status.
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

TEST(ServerProcess, StartFailureIsLoggedAndTheProcessWaitsToBeClosed) {
  boost::asio::io_context io;
  tcp::acceptor taken(io, tcp::endpoint(tcp::v4(), 0));
  const unsigned short port = taken.local_endpoint().port();
  ServerProcess server;
  std::ofstream(server.ini()) << "[Server]\nPort=" << port << "\n";
  server.Start();
  std::string console;
  for (int i = 0; i < 100 && console.find("Error: ") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    console = server.Console();
  }
  EXPECT_NE(console.find("Error: "), std::string::npos) << console;
  EXPECT_NE(ReadFile(server.log()).find("Error: "), std::string::npos);
  EXPECT_EQ(server.Stop(), 1);
}

TEST(ServerProcess, PortNoSocketCanHaveIsAStartErrorInGerman) {
  ServerProcess server;
  std::ofstream(server.ini()) << "[Server]\nPort=99999\n";
  server.Start();
  std::string log;
  for (int i = 0; i < 100 && log.find("Error: ") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    log = ReadFile(server.log());
  }
  EXPECT_NE(log.find("Error: Ungültiger Port 99999 in "), std::string::npos) << log;
  EXPECT_EQ(log.find("localhost:"), std::string::npos) << log;
  EXPECT_EQ(server.Stop(), 1);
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
