/*
 * Tests ServerLog against real files in a temporary directory of its own, with a console that is a
 * pipe nobody reads. Each test builds a ServerLog from the fixture's ServerLogFiles and logs
 * through spdlog's default logger or the request logger. It then polls the files, calling
 * ReportDropped on each poll so that drop counts come out as log lines. The tests cover a blocked
 * console, a four-line queue, request lines reaching their file, a request batch too small for its
 * lines, and reopening after the files were renamed.
 */
#include "server/server_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads the whole file into a string; a file that does not exist yet yields an empty string, so a
// polling caller just sees no match yet.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ServerLogTest : public ::testing::Test {
 protected:
  // The directory name joins the process id and the test's name, so parallel runs, and each test
  // within one run, get directories of their own.
  ServerLogTest()
      : dir_(fs::temp_directory_path() /
             ("kw-log-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(dir_);
    files_.log_file = dir_ / "server.log";
    files_.request_log_file = dir_ / "requests.log";
    // A console that nobody reads: a pipe whose reading end stays open and unread.
    EXPECT_EQ(pipe2(console_, O_CLOEXEC), 0);
    // ServerLog writes its console lines into the pipe's writing end; with nobody reading, the
    // pipe fills after some output, and any write that waited on it would hang.
    files_.console_fd = console_[1];
  }
  // Runs after the test body, so the test's ServerLog is already gone when the pipe is closed and
  // its files are removed.
  ~ServerLogTest() override {
    close(console_[0]);
    close(console_[1]);
    fs::remove_all(dir_);
  }

  // Waits until `text` is in `file`, checking `log` says what it dropped meanwhile.
  static bool Eventually(ServerLog& log, const fs::path& file, const std::string& text) {
    // Polls every 10 ms for up to 10 s, so a writer thread that stalls fails the test instead of
    // hanging it.
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
      log.ReportDropped();
      if (ReadFile(file).find(text) != std::string::npos) return true;
    }
    return false;
  }

  fs::path dir_;
  int console_[2];
  ServerLogFiles files_;
};

// Twenty thousand lines of over a hundred characters go to a console nobody reads; the last line
// must still reach the file, and so must the report of lines the console lost.
TEST_F(ServerLogTest, AConsoleNobodyReadsHoldsUpNeitherTheLogNorItsEnd) {
  {
    ServerLog log(files_);
    for (int i = 0; i < 20000; ++i) spdlog::info("Zeile {} {}", i, std::string(100, 'x'));
    spdlog::info("letzte Zeile");
    EXPECT_TRUE(Eventually(log, files_.log_file, "letzte Zeile"));
    EXPECT_TRUE(Eventually(log, files_.log_file, "Logzeilen nicht auf der Konsole"));
  }
  // The ServerLog was destroyed at the end of the inner block; the file must still hold the last
  // line, so the destructor must not hang on the full pipe.
  EXPECT_NE(ReadFile(files_.log_file).find("letzte Zeile"), std::string::npos);
}

TEST_F(ServerLogTest, AFullQueueDropsLinesAndSaysHowManyOnceThereIsRoom) {
  // A queue of four lines against twenty thousand quick calls must overflow, so the file has to
  // gain the line that reports discarded lines.
  files_.queue_lines = 4;
  ServerLog log(files_);
  // Each line is written to the file and flushed on its own, far slower than it is queued.
  for (int i = 0; i < 20000; ++i) spdlog::info("Zeile {}", i);
  EXPECT_TRUE(Eventually(log, files_.log_file, "Logzeilen verworfen"));
}

TEST_F(ServerLogTest, RequestLinesReachTheirFileWithinASecond) {
  ServerLog log(files_);
  ASSERT_NE(log.request_log(), nullptr);
  log.request_log()->info("GET /Kugelwerk/ 200");
  bool written = false;
  // A hundred polls of 10 ms: the batched request line must appear within about one second.
  for (int i = 0; i < 100 && !written; ++i) {
    std::this_thread::sleep_for(10ms);
    written = ReadFile(*files_.request_log_file).find("GET /Kugelwerk/ 200") != std::string::npos;
  }
  EXPECT_TRUE(written);
}

TEST_F(ServerLogTest, RequestLinesBeyondWhatABatchHoldsAreDroppedAndCounted) {
  // 256 bytes hold only a few of the thousand request lines; the drop count is reported in the
  // server log, not the request log.
  files_.request_batch_bytes = 256;
  ServerLog log(files_);
  for (int i = 0; i < 1000; ++i) log.request_log()->info("GET /Kugelwerk/ 200");
  EXPECT_TRUE(Eventually(log, files_.log_file, "Logzeilen verworfen"));
  // What the batch held still reaches the file.
  EXPECT_TRUE(Eventually(log, *files_.request_log_file, "GET /Kugelwerk/ 200"));
}

TEST_F(ServerLogTest, ReopenedFilesTakeTheLinesAfterARotationToolMovedTheOldOnes) {
  ServerLog log(files_);
  spdlog::info("vorher");
  log.request_log()->info("Anfrage vorher");
  ASSERT_TRUE(Eventually(log, files_.log_file, "vorher"));
  ASSERT_TRUE(Eventually(log, *files_.request_log_file, "Anfrage vorher"));
  // After the renames the logs still write into the moved files until ReopenFiles opens new ones
  // under the old names.
  fs::rename(files_.log_file, dir_ / "server.log.1");
  fs::rename(*files_.request_log_file, dir_ / "requests.log.1");
  log.ReopenFiles();
  spdlog::info("nachher");
  log.request_log()->info("Anfrage nachher");
  ASSERT_TRUE(Eventually(log, files_.log_file, "nachher"));
  ASSERT_TRUE(Eventually(log, *files_.request_log_file, "Anfrage nachher"));
  // The split must be clean three ways: the new server log holds nothing from before, the old one
  // nothing from after, and the new request log nothing from before.
  EXPECT_EQ(ReadFile(files_.log_file).find("vorher"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "server.log.1").find("nachher"), std::string::npos);
  EXPECT_EQ(ReadFile(*files_.request_log_file).find("Anfrage vorher"), std::string::npos);
}

}  // namespace
