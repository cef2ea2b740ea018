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

class HttpErrorsTest : public ::testing::Test {
 protected:
  HttpErrorsTest()
      : app_(
            ApplicationConfig{}, [] { return std::make_unique<SessionData>(); },
            [](SessionData&) { return std::make_unique<Page>("Root", "/"); }),
        server_(app_, 6) {
    server_.Listen("127.0.0.1", 0);
    server_.Start(2);
  }

  // Sends `request` (from a thread of its own, so that a large one cannot block the reading)
  // and returns everything the server answers until it closes. A reset fails the test.
  std::string Exchange(const std::string& request) {
    boost::asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server_.port()));
    std::thread writer([&socket, &request] {
      boost::system::error_code ignored;
      boost::asio::write(socket, boost::asio::buffer(request), ignored);
    });
    std::string answer;
    char buf[4096];
    boost::system::error_code ec;
    while (!ec) answer.append(buf, socket.read_some(boost::asio::buffer(buf), ec));
    writer.join();
    EXPECT_EQ(ec, boost::asio::error::eof) << ec.message();
    return answer;
  }

  Application app_;
  HttpServer server_;
};

TEST_F(HttpErrorsTest, BrokenRequestsAreAnsweredAndTheConnectionClosed) {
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
    EXPECT_TRUE(answer.ends_with("\r\n\r\n" + c.text)) << answer;
  }
}

}  // namespace
}  // namespace web
