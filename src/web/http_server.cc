#include "web/http_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spdlog/spdlog.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

#include "web/application.h"
#include "web/connection_registry.h"
#include "web/deadline_sweep.h"
#include "web/gzip.h"
#include "web/http_errors.h"
#include "web/security_headers.h"

namespace web {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Events stay far below (the application holds them to 16 KiB); a check of 1,000 tips is
// about 20 KiB of JSON.
constexpr std::size_t kBodyLimit = 64 * 1024;
constexpr auto kIdleTimeout = std::chrono::seconds(60);
// After an error answer, what the client still sends is read and dropped for a while, so
// that the answer reaches it rather than a reset.
constexpr std::size_t kDrainLimit = 8 * 1024 * 1024;
constexpr auto kDrainTime = std::chrono::seconds(5);
// How often each I/O thread looks for connections past their deadline.
constexpr auto kSweepInterval = std::chrono::seconds(1);
// A failing accept fails again at once: it waits this long before the next try.
constexpr auto kAcceptPause = std::chrono::milliseconds(250);

// Takes the body: the answer needs only the request's header.
Request ToRequest(http::request<http::string_body>& in, const std::string& peer_address) {
  Request request;
  request.peer_address = peer_address;
  request.forwarded_for = std::string(in["X-Forwarded-For"]);
  request.forwarded_proto = std::string(in["X-Forwarded-Proto"]);
  request.method = std::string(in.method_string());
  request.target = std::string(in.target());
  request.cookie_header = std::string(in[http::field::cookie]);
  request.content_type = std::string(in[http::field::content_type]);
  request.body = std::move(in.body());
  request.origin = std::string(in[http::field::origin]);
  request.fetch_site = std::string(in["Sec-Fetch-Site"]);
  request.host = std::string(in[http::field::host]);
  request.forwarded_host = std::string(in["X-Forwarded-Host"]);
  request.accept_encoding = std::string(in[http::field::accept_encoding]);
  request.if_none_match = std::string(in[http::field::if_none_match]);
  return request;
}

// An answer and how much of it the socket has taken.
struct Reply {
  explicit Reply(http::response<http::string_body> response)
      : message(std::move(response)), serializer(message) {}
  http::response<http::string_body> message;
  http::response_serializer<http::string_body> serializer;
};

// A connection belongs to its I/O thread, but for the time its request is served: then the
// thread that made the answer (a worker, or the I/O thread for a short event) writes it and
// asks for the next request itself. Most answers fit the socket's buffer at once, and the
// next request's read waits in the I/O thread's reactor without waking it; handing each
// answer back to the I/O thread cost a wake-up and a switch of threads per request.
class Connection : public ConnectionRegistry::Member,
                   public DeadlineSweep::Member,
                   public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, Application& app, int level, ConnectionRegistry& registry,
             DeadlineSweep& sweep)
      : socket_(std::move(socket)), app_(app), level_(level), registry_(registry), sweep_(sweep) {}
  ~Connection() override { registry_.Remove(membership_.id); }

  void Start() {
    membership_ = registry_.Add(weak_from_this());
    // Asked once: the peer of a connection never changes.
    beast::error_code ec;
    const tcp::endpoint peer = socket_.remote_endpoint(ec);
    if (!ec) peer_address_ = peer.address().to_string();
    // Writes on the answering thread take what the socket takes at once and never wait.
    socket_.non_blocking(true, ec);
    asio::dispatch(socket_.get_executor(), [self = shared_from_this()] {
      self->sweep_.Add(self->weak_from_this());
      self->Read();
    });
  }

  void CloseIdle() override {
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->Expire(); });
  }

 private:
  void Read() {
    registry_.Idle(membership_);
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    // The whole request, from the first byte on, comes within this time.
    ExpireAfter(sweep_, kIdleTimeout);
    http::async_read_header(socket_, buffer_, *parser_,
                            beast::bind_front_handler(&Connection::OnHeader, shared_from_this()));
  }

  // The header decides whether the body is read at all: a body whose framing we do not know
  // would be parsed as the next request, and a client that expects "100 Continue" waits for
  // it before it sends the body.
  void OnHeader(beast::error_code ec, std::size_t) {
    if (ec) return OnReadError(ec);
    const auto& in = parser_->get();
    const std::size_t codings = in.count(http::field::transfer_encoding);
    if (codings > 1 ||
        (codings == 1 && !beast::iequals(in[http::field::transfer_encoding], "chunked"))) {
      return SendError(http::status::bad_request);
    }
    const std::string_view expect = in[http::field::expect];
    if (!expect.empty() && in.version() >= 11) {
      if (!beast::iequals(expect, "100-continue")) {
        return SendError(http::status::expectation_failed);
      }
      if (!parser_->is_done()) return SendContinue();
    }
    ReadBody();
  }

  void SendContinue() {
    auto go_on = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    http::async_write(socket_, *go_on,
                      [self = shared_from_this(), go_on](beast::error_code ec, std::size_t) {
                        if (ec) return self->Close();
                        self->ReadBody();
                      });
  }

  void ReadBody() {
    http::async_read(socket_, buffer_, *parser_,
                     beast::bind_front_handler(&Connection::OnRead, shared_from_this()));
  }

  void OnReadError(beast::error_code ec) {
    const auto status = StatusForReadError(ec);
    return status ? SendError(*status) : Close();
  }

  void OnRead(beast::error_code ec, std::size_t) {
    if (ec) return OnReadError(ec);
    // The time the answer takes to make is no time the client idles.
    ExpireNever();
    registry_.Busy(membership_);
    // What needs a page runs on the application's workers. The thread that made the answer
    // compresses and writes it: a worker that gave way (a generation, a first visit)
    // compresses its whole page at its own priority, not on an I/O thread that short clicks
    // wait for.
    app_.HandleAsync(ToRequest(parser_->get(), peer_address_),
                     [self = shared_from_this()](Response out) {
                       self->Send(self->parser_->get(), std::move(out));
                     });
  }

  // Gzips the body when the browser takes it and it is worth it.
  static void Compress(Response& out, bool takes_gzip, int level) {
    if (out.compressible && takes_gzip && WorthGzipping(out.body.size())) {
      out.body = (out.alike_for_many ? AlikeCompressor() : Compressor(level)).Compress(out.body);
      out.headers.emplace_back("Content-Encoding", "gzip");
      out.headers.emplace_back("Vary", "Accept-Encoding");
    }
  }

  void Send(const http::request<http::string_body>& in, Response out) {
    http::response<http::string_body> response(static_cast<http::status>(out.status), in.version());
    response.set(http::field::server, "Kugelwerk");
    response.set(http::field::content_type, out.content_type);
    Compress(out, AcceptsGzip(in[http::field::accept_encoding]), level_);
    for (auto& [name, value] : out.headers) response.insert(name, value);
    response.body() = std::move(out.body);
    response.keep_alive(in.keep_alive());
    response.prepare_payload();
    if (in.method() == http::verb::head) response.body().clear();
    Write(std::make_shared<Reply>(std::move(response)));
  }

  void SendError(http::status status) {
    http::response<http::string_body> response(status, 11);
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.body() = ReadErrorText(status);
    Response headers;
    AddSecurityHeaders(headers);
    for (auto& [name, value] : headers.headers) response.insert(name, value);
    response.keep_alive(false);
    response.prepare_payload();
    spdlog::warn("Anfrage abgewiesen: {}", static_cast<int>(status));
    drain_on_close_ = true;
    Write(std::make_shared<Reply>(std::move(response)));
  }

  // On the thread that made the answer. What the socket does not take at once, the I/O
  // thread writes when it can.
  void Write(std::shared_ptr<Reply> reply) {
    // Against a close from the I/O thread (an idle connection dropped for room, a deadline).
    std::lock_guard lock(socket_mutex_);
    // A client that takes nothing of the answer for this long is gone.
    ExpireAfter(sweep_, kIdleTimeout);
    beast::error_code ec;
    http::write(socket_, reply->serializer, ec);
    if (ec == asio::error::would_block) {
      asio::post(socket_.get_executor(), [self = shared_from_this(), reply] {
        http::async_write(self->socket_, reply->serializer,
                          [self, reply](beast::error_code ec, std::size_t) {
                            self->AfterWrite(ec, reply->message.keep_alive());
                          });
      });
      return;
    }
    AfterWrite(ec, reply->message.keep_alive());
  }

  void AfterWrite(beast::error_code ec, bool keep_alive) {
    if (ec || !keep_alive) return Close();
    Read();
  }

  void Close() {
    beast::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_send, ec);
    if (drain_on_close_ && !ec) Drain();
  }

  // The client may still be sending what was refused; a socket closed with bytes unread
  // resets the connection, and the reset can overtake the answer.
  void Drain() {
    ExpireAfter(sweep_, kDrainTime);
    buffer_.consume(buffer_.size());
    socket_.async_read_some(buffer_.prepare(16 * 1024),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                              self->drained_ += n;
                              if (!ec && self->drained_ < kDrainLimit) self->Drain();
                            });
  }

  // One compressor per thread that compresses, reused for every answer it compresses.
  static GzipCompressor& Compressor(int level) {
    thread_local GzipCompressor compressor(level);
    return compressor;
  }
  static GzipCompressor& AlikeCompressor() {
    thread_local GzipCompressor compressor(kAlikeGzipLevel, /*remembers=*/true);
    return compressor;
  }

  // Closing the socket ends what waits on it: the connection then ends. On the I/O thread;
  // the answering thread may hold the socket.
  void Expire() override {
    std::lock_guard lock(socket_mutex_);
    beast::error_code ec;
    socket_.close(ec);
  }

  tcp::socket socket_;
  std::mutex socket_mutex_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Application& app_;
  const int level_;
  ConnectionRegistry& registry_;
  ConnectionRegistry::Membership membership_;
  std::string peer_address_;
  bool drain_on_close_ = false;
  std::size_t drained_ = 0;
  DeadlineSweep& sweep_;  // of the connection's thread
};

}  // namespace

struct HttpServer::Impl {
  Impl(Application& app, int level)
      : app(app), level(level), acceptor(io), sweep(io), accept_pause(io) {}

  // The connections are dealt to the threads in turn. Each keeps to its thread: reading, the
  // short events and writing need no lock and wake no other thread.
  std::size_t NextThread() {
    next_context = (next_context + 1) % contexts.size();
    return next_context;
  }

  void Accept() {
    const std::size_t thread = NextThread();
    acceptor.async_accept(
        *contexts[thread], [this, thread](beast::error_code ec, tcp::socket socket) {
          if (ec == asio::error::operation_aborted) return;
          if (ec) return PauseAccepting(ec);
          if (accept_failing) {
            accept_failing = false;
            spdlog::info("Verbindungen werden wieder angenommen");
          }
          socket.set_option(tcp::no_delay(true), ec);
          std::make_shared<Connection>(std::move(socket), app, level, connections, *sweeps[thread])
              ->Start();
          Accept();
        });
  }

  // Retried at once, a failing accept spins a thread and starves the connections being
  // served. Once for each run of failures the log says so. Without descriptors, the idlest
  // connection gives up its own.
  void PauseAccepting(const beast::error_code& ec) {
    if (!accept_failing) {
      spdlog::warn("Verbindung nicht angenommen ({}), neuer Versuch nach einer Pause",
                   ec.message());
      accept_failing = true;
    }
    if (ec == asio::error::no_descriptors ||
        ec == boost::system::errc::too_many_files_open_in_system) {
      connections.CloseIdlest();
    }
    accept_pause.expires_after(kAcceptPause);
    accept_pause.async_wait([this](beast::error_code wait_ec) {
      if (!wait_ec) Accept();
    });
  }

  // Sessions end after their timeout even when no request asks for them.
  void Sweep() {
    sweep.expires_after(std::chrono::seconds(60));
    sweep.async_wait([this](beast::error_code ec) {
      if (ec) return;
      app.sessions().EndExpired();
      Sweep();
    });
  }

  Application& app;
  const int level;
  // Before the io_contexts: the connections they still hold leave the registry when they go.
  ConnectionRegistry connections{std::numeric_limits<std::size_t>::max()};
  // One thread each: the contexts of the threads beyond the first, then the first's, which
  // also accepts and sweeps. In this order, `io` goes first: an accept it still holds holds
  // a socket of another context, which must go while that context is still there.
  std::vector<std::unique_ptr<asio::io_context>> extra_contexts;
  asio::io_context io{1};
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keep_running;
  std::vector<asio::io_context*> contexts{&io};        // those with a thread; fixed once started
  std::vector<std::unique_ptr<DeadlineSweep>> sweeps;  // one for each of contexts
  std::size_t next_context = 0;                        // only the accept chain touches it
  tcp::acceptor acceptor;
  asio::steady_timer sweep;
  asio::steady_timer accept_pause;
  bool accept_failing = false;  // only the accept chain touches it, one step at a time
  std::vector<std::thread> threads;
};

HttpServer::HttpServer(Application& app, int compression_level)
    : impl_(std::make_unique<Impl>(app, compression_level)) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Listen(const std::string& address, unsigned short port) {
  const tcp::endpoint endpoint(asio::ip::make_address(address), port);
  tcp::acceptor& acceptor = impl_->acceptor;
  try {
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
  } catch (const boost::system::system_error& e) {
    std::string why = e.code().message();
    if (e.code() == asio::error::address_in_use) {
      why = "er ist belegt";
    } else if (e.code() == asio::error::access_denied) {
      why = "keine Berechtigung (Ports unter 1024 brauchen root oder CAP_NET_BIND_SERVICE)";
    }
    throw std::runtime_error("Port " + std::to_string(port) + " lässt sich nicht öffnen: " + why);
  }
}

void HttpServer::LimitConnections(int max) {
  impl_->connections.set_cap(static_cast<std::size_t>(std::max(max, 1)));
}

unsigned short HttpServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void HttpServer::Start(int threads) {
  Impl& impl = *impl_;
  impl.keep_running.push_back(asio::make_work_guard(impl.io));
  impl.sweeps.push_back(std::make_unique<DeadlineSweep>(impl.io, kSweepInterval));
  try {
    impl.threads.emplace_back([&impl] { impl.io.run(); });
    while (static_cast<int>(impl.threads.size()) < threads) {
      auto context = std::make_unique<asio::io_context>(1);
      auto guard = asio::make_work_guard(*context);
      auto sweep = std::make_unique<DeadlineSweep>(*context, kSweepInterval);
      impl.threads.emplace_back([context = context.get()] { context->run(); });
      impl.keep_running.push_back(std::move(guard));
      impl.contexts.push_back(context.get());
      impl.sweeps.push_back(std::move(sweep));
      impl.extra_contexts.push_back(std::move(context));
    }
  } catch (const std::system_error& e) {
    // Under a low process limit: fewer threads still serve, none cannot.
    if (impl.threads.empty()) {
      throw std::runtime_error(std::string("Kein Thread für die Verbindungen: ") + e.what());
    }
    spdlog::warn("Nur {} von {} Threads für die Verbindungen gestartet: {}", impl.threads.size(),
                 threads, e.what());
  }
  for (std::size_t i = 0; i < impl.contexts.size(); ++i) {
    asio::post(*impl.contexts[i], [sweep = impl.sweeps[i].get()] { sweep->Start(); });
  }
  asio::post(impl.io, [&impl] {
    impl.Accept();
    impl.Sweep();
  });
}

void HttpServer::Stop() {
  // The workers first: none of them may hand an answer to a server that is gone.
  impl_->app.StopWorkers();
  for (asio::io_context* context : impl_->contexts) context->stop();
  for (auto& thread : impl_->threads) {
    if (thread.joinable()) thread.join();
  }
  impl_->threads.clear();
}

}  // namespace web
