// Answers are written by the thread that made them, on the I/O thread or a worker; what the
// socket does not take at once, the I/O thread writes later.
#include "web/http_server.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <string>
#include <thread>

#include "web/application.h"

namespace web {
namespace {

using boost::asio::ip::tcp;

// Far beyond what a loopback socket buffers.
constexpr std::size_t kLargeBody = 24 * 1024 * 1024;

ApplicationConfig WithAnswers() {
  ApplicationConfig config;
  config.api.handle = [](const Request& request) {
    Response response;
    response.content_type = "application/octet-stream";
    response.compressible = false;
    response.body = request.target == "/api/large" ? std::string(kLargeBody, 'k') : "klein";
    return response;
  };
  // The large answer comes from a worker, the small one from the I/O thread.
  config.api.runs_long = [](const Request& request) { return request.target == "/api/large"; };
  return config;
}

class HttpServerTest : public ::testing::Test {
 protected:
  HttpServerTest()
      : app_(
            WithAnswers(), [] { return std::make_unique<SessionData>(); },
            [](SessionData&) { return std::make_unique<Page>("Root", "/"); }),
        server_(app_, 6),
        socket_(io_) {
    server_.Listen("127.0.0.1", 0);
    server_.Start(2);
    socket_.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server_.port()));
  }

  void Send(const std::string& target) {
    boost::asio::write(socket_,
                       boost::asio::buffer("GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n"));
  }

  // The body of the next answer on the connection.
  std::string ReadBody() {
    boost::asio::read_until(socket_, buffer_, "\r\n\r\n");
    std::string head(boost::asio::buffers_begin(buffer_.data()),
                     boost::asio::buffers_end(buffer_.data()));
    head.resize(head.find("\r\n\r\n") + 4);
    buffer_.consume(head.size());
    const std::size_t at = head.find("Content-Length: ");
    if (at == std::string::npos) return "no length: " + head;
    const std::size_t length = std::stoul(head.substr(at + 16));
    if (buffer_.size() < length) {
      boost::asio::read(socket_, buffer_, boost::asio::transfer_exactly(length - buffer_.size()));
    }
    std::string body(boost::asio::buffers_begin(buffer_.data()),
                     boost::asio::buffers_begin(buffer_.data()) + static_cast<long>(length));
    buffer_.consume(length);
    return body;
  }

  std::string Get(const std::string& target) {
    Send(target);
    return ReadBody();
  }

  Application app_;
  HttpServer server_;
  boost::asio::io_context io_;
  tcp::socket socket_;
  boost::asio::streambuf buffer_;
};

TEST_F(HttpServerTest, AnAnswerLargerThanTheSocketTakesReachesASlowReaderWhole) {
  Send("/api/large");
  // The worker finds the socket full long before the answer's end.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadBody(), std::string(kLargeBody, 'k'));
  // The connection goes on.
  EXPECT_EQ(Get("/api/small"), "klein");
}

TEST_F(HttpServerTest, AKeptConnectionTakesRequestsAnsweredOnEitherThread) {
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(Get("/api/small"), "klein");
    if (i % 25 == 0) {
      ASSERT_EQ(Get("/api/large").size(), kLargeBody);
    }
  }
}

TEST_F(HttpServerTest, AtTheCapANewConnectionTakesThePlaceOfTheIdleOne) {
  ASSERT_EQ(Get("/api/small"), "klein");
  server_.LimitConnections(1);
  tcp::socket other(io_);
  other.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server_.port()));
  boost::asio::write(
      other, boost::asio::buffer(std::string("GET /api/small HTTP/1.1\r\nHost: x\r\n\r\n")));
  boost::asio::streambuf answer;
  boost::asio::read_until(other, answer, "klein");
  char byte = 0;
  boost::system::error_code ec;
  socket_.read_some(boost::asio::buffer(&byte, 1), ec);
  EXPECT_EQ(ec, boost::asio::error::eof);
}

}  // namespace
}  // namespace web
