// Requests the server cannot read get an answer that says why, then the connection ends.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <string>
#include <thread>

#include "web/application.h"
#include "web/http_server.h"

namespace web {
namespace {

using boost::asio::ip::tcp;

// Each test gets its own application and server, listening on a loopback port of its own.
class HttpErrorsTest : public ::testing::Test {
 protected:
  // The application gets a default configuration, an empty session per visitor and a root page at
  // "/", so any event request belongs to no known session.
  HttpErrorsTest()
      : app_(
            ApplicationConfig{}, [] { return std::make_unique<SessionData>(); },
            [](SessionData&) { return std::make_unique<Page>("Root", "/"); }),
        server_(app_, 6) {
    // Port 0 lets the system choose a free port; `server_.port()` reports the chosen one to the
    // clients below.
    server_.Listen("127.0.0.1", 0);
    server_.Start(2);
  }

  // Sends `request` (from a thread of its own, so that a large one cannot block the reading)
  // and returns everything the server answers until it closes. A reset fails the test.
  std::string Exchange(const std::string& request) {
    boost::asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server_.port()));
    // The write error is ignored on purpose: for the 2 MB request the server answers 413 and
    // closes before taking all of it, so the write may fail while the answer is still readable.
    std::thread writer([&socket, &request] {
      boost::system::error_code ignored;
      boost::asio::write(socket, boost::asio::buffer(request), ignored);
    });
    std::string answer;
    char buf[4096];
    boost::system::error_code ec;
    while (!ec) answer.append(buf, socket.read_some(boost::asio::buffer(buf), ec));
    // The writer thread holds references to `socket` and `request`, so it must finish before
    // either goes out of scope.
    writer.join();
    // Only an orderly close counts; a connection reset shows up here as a different error.
    EXPECT_EQ(ec, boost::asio::error::eof) << ec.message();
    return answer;
  }

  // `app_` is declared before `server_`, which is built from it, so the application is constructed
  // first and destroyed last.
  Application app_;
  HttpServer server_;
};

TEST_F(HttpErrorsTest, BrokenRequestsAreAnsweredAndTheConnectionClosed) {
  // A 20 KiB header value, large enough that the expected answer is 431 rather than 400.
  const std::string big_header(20 * 1024, 'a');
  const struct {
    std::string name;
    std::string request;
    std::string status_line;
    std::string text;
  } cases[] = {
      {"bad request line", "GARBAGE\r\n\r\n", "HTTP/1.1 400 Bad Request", "Ungültige Anfrage"},
      {"bad header line", "GET / HTTP/1.1\r\nHost: x\r\nNo colon here\r\n\r\n",
       "HTTP/1.1 400 Bad Request", "Ungültige Anfrage"},
      {"conflicting lengths",
       "POST /event HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!",
       "HTTP/1.1 400 Bad Request", "Ungültige Anfrage"},
      {"oversized header", "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + big_header + "\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large", "Kopfzeilen zu groß"},
      {"long body, whole",
       "POST /event HTTP/1.1\r\nHost: x\r\nContent-Length: 2000000\r\n\r\n" +
           std::string(2000000, 'x'),
       "HTTP/1.1 413 Payload Too Large", "Anfrage zu groß"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string answer = Exchange(c.request);
    EXPECT_TRUE(answer.starts_with(c.status_line + "\r\n")) << answer.substr(0, 200);
    EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos) << answer;
    // The reason text must be the whole body, right after the blank line that ends the head.
    EXPECT_TRUE(answer.ends_with("\r\n\r\n" + c.text)) << answer;
  }
}

// A body whose framing the server does not know would otherwise be read as the next request.
TEST_F(HttpErrorsTest, ATransferCodingOtherThanChunkedIsRefusedAndNothingAfterItIsRead) {
  for (const char* coding : {"gzip", "chunked, gzip", "identity"}) {
    SCOPED_TRACE(coding);
    const std::string smuggled = "GET /second HTTP/1.1\r\nHost: x\r\n\r\n";
    // Content-Length covers exactly one copy of `smuggled`. If the server framed the body either
    // way, one copy would be left over, read as a second request and answered.
    const std::string answer =
        Exchange(std::string("POST /event HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: ") + coding +
                 "\r\nContent-Length: " + std::to_string(smuggled.size()) + "\r\n\r\n" + smuggled +
                 smuggled);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400 Bad Request\r\n")) << answer;
    // The search starts at 1 to skip the first status line; any later "HTTP/1.1" would be a second
    // answer.
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
  }
}

TEST_F(HttpErrorsTest, AClientThatExpectsContinueGetsItBeforeItSendsTheBody) {
  boost::asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server_.port()));
  // With Connection: close the server ends the connection after its final answer, so the second
  // read loop below stops at end of file.
  boost::asio::write(socket, boost::asio::buffer(std::string(
                                 "POST /event HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                                 "Expect: 100-continue\r\nContent-Length: 5\r\n\r\n")));
  std::string answer;
  char buf[4096];
  boost::system::error_code ec;
  // Reading stops at the end of the interim head: the body has not been sent yet, so waiting for
  // the close here would never end.
  while (!ec && answer.find("\r\n\r\n") == std::string::npos) {
    answer.append(buf, socket.read_some(boost::asio::buffer(buf), ec));
  }
  EXPECT_EQ(answer, "HTTP/1.1 100 Continue\r\n\r\n");
  boost::asio::write(socket, boost::asio::buffer(std::string("hello")), ec);
  answer.clear();
  while (!ec) answer.append(buf, socket.read_some(boost::asio::buffer(buf), ec));
  // An event of a session the server does not know: the page is to be loaded anew.
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
  // No session cookie was sent, so the event belongs to no session and the answer asks for a
  // reload.
  EXPECT_NE(answer.find("HX-Refresh: true"), std::string::npos) << answer;
}

TEST_F(HttpErrorsTest, AnExpectationTheServerCannotMeetIsRefused) {
  const std::string answer = Exchange(
      "POST /event HTTP/1.1\r\nHost: x\r\nExpect: 200-ok\r\nContent-Length: 5\r\n\r\nhello");
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 417 Expectation Failed\r\n")) << answer;
}

}  // namespace
}  // namespace web
