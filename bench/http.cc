// The HTTP layer under load on loopback: asynchronous events (form-encoded POSTs answered with
// a gzip fragment) over keep-alive connections, while idle browser connections stay open.
// Prints requests per second and the latency percentiles. Bounded: a few seconds, this
// machine only.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "web/application.h"
#include "web/gzip.h"
#include "web/http_server.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Two client threads with 16 connections each give 32 keep-alive connections, each with one
// request in flight, so at most 32 events reach the server at once.
constexpr int kClientThreads = 2;
constexpr int kConnectionsPerThread = 16;
// These sockets connect and never send anything; they only hold server connections open while the
// timed clients run.
constexpr int kIdleConnections = 200;
// A client thread starts no new request after this time, but the request already in flight still
// completes, so a run can end slightly later.
constexpr auto kDuration = std::chrono::seconds(3);

// A page whose event answers with a label of about 3 KB, like a grid update.
class LoadPage : public web::Page {
 public:
  // The click handler runs in async mode and rewrites the label with the click count followed by
  // 3,000 'x' characters, so the fourth click sets a text of "4" plus 3,000 characters, 3,001 in
  // all, and each answer carries a changed text.
  LoadPage() : web::Page("Root", "/App/") {
    auto* label = AddNew<web::Label>("Label", root(), "");
    auto* button = AddNew<web::Button>("Go", root(), "Go");
    button->Bind(web::EventKind::kClick,
                 {[this, label](web::Page&, web::Control&, const web::EventArgs&) {
                    label->SetText(std::to_string(++clicks_) + std::string(3000, 'x'));
                  },
                  web::EventMode::kAsync});
  }

 private:
  int clicks_ = 0;
};

// Opens a fresh connection, loads the start page once and keeps only the part of Set-Cookie before
// the first ';', so "a=b; Path=/App/" gives "a=b". Without a ';' the whole value is kept, and
// without the header the result is empty.
std::string SessionCookie(unsigned short port) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::empty_body> request(http::verb::get, "/App/", 11);
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  const std::string cookie(response[http::field::set_cookie]);
  return cookie.substr(0, cookie.find(';'));
}

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);  // sessions come and go by the dozen here
  web::ApplicationConfig config;
  config.base_path = "/App/";
  web::Application app(
      config, [] { return std::make_unique<web::SessionData>(); },
      [](web::SessionData&) { return std::make_unique<LoadPage>(); });
  web::HttpServer server(app, web::kAnswerGzipLevel);
  // Port 0 asks the system for any free port, so the number must be read back with port() after
  // Listen.
  server.Listen("127.0.0.1", 0);
  // Uses at least two worker threads even when hardware_concurrency reports 0 or 1.
  server.Start(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
  const unsigned short port = server.port();

  asio::io_context idle_io;
  std::vector<tcp::socket> idle;
  for (int i = 0; i < kIdleConnections; ++i) {
    // The connect is blocking, so each socket is connected before the loop goes on. idle_io is
    // never run because nothing is ever read on these sockets.
    idle.emplace_back(idle_io).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }

  // Each client thread fills only its own vector, so no lock is needed; the vectors are merged
  // only after all threads have joined.
  std::vector<std::vector<double>> latencies(kClientThreads);
  std::vector<std::thread> clients;
  const auto end = Clock::now() + kDuration;
  for (int t = 0; t < kClientThreads; ++t) {
    clients.emplace_back([&, t] {
      asio::io_context io;
      std::vector<std::unique_ptr<beast::tcp_stream>> streams;
      std::vector<http::request<http::string_body>> requests;
      for (int c = 0; c < kConnectionsPerThread; ++c) {
        auto stream = std::make_unique<beast::tcp_stream>(io);
        stream->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        streams.push_back(std::move(stream));
        http::request<http::string_body> request(http::verb::post, "/App/event", 11);
        // Each connection gets a session of its own. `end` was fixed before this setup, so the
        // time spent creating the sessions counts against the run.
        request.set(http::field::cookie, SessionCookie(port));
        request.set(http::field::accept_encoding, "gzip");
        request.set(http::field::content_type, "application/x-www-form-urlencoded");
        request.body() = "_control=Go&_event=click&_mode=async";
        // Sets Content-Length from the form body, which keep-alive needs to delimit the request.
        request.prepare_payload();
        requests.push_back(std::move(request));
      }
      beast::flat_buffer buffer;
      // Round robin over the connections, one request in flight each.
      for (int c = 0; Clock::now() < end; c = (c + 1) % kConnectionsPerThread) {
        // The latency covers writing the request and reading the whole answer on an already open
        // connection.
        const auto start = Clock::now();
        http::write(*streams[c], requests[c]);
        http::response<http::string_body> response;
        http::read(*streams[c], buffer, response);
        latencies[t].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  for (auto& client : clients) client.join();
  // Stop comes only after every client has joined, so no timed request is cut off.
  server.Stop();

  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  const auto percentile = [&all](double p) {
    // Nearest rank without interpolation: the index p × (n − 1) is truncated, so with 1,001
    // samples p99 takes index 990.
    return all[static_cast<std::size_t>(p * (all.size() - 1))];
  };
  std::printf("HTTP events over %d keep-alive connections, %d idle connections open:\n",
              kClientThreads * kConnectionsPerThread, kIdleConnections);
  // The rate divides by the nominal duration, not by the measured wall time.
  std::printf("  %zu requests in %lld s: %.0f requests/s, p50 %.3f ms, p99 %.3f ms\n", all.size(),
              static_cast<long long>(kDuration.count()),
              static_cast<double>(all.size()) / static_cast<double>(kDuration.count()),
              percentile(0.5), percentile(0.99));
  return 0;
}
