// The HTTP server: Boost.Beast on an io_context that a small pool of threads runs. These
// threads read and parse, and answer the short events of sessions that run nothing else (a
// hand-over to a worker would cost more than such a handler); the application's workers run
// the rest of the pages' work, so one long event never stalls the other sessions. Whichever
// thread made an answer compresses and writes it, and asks for the connection's next request.
// Keep-alive with an idle timeout, a limit on request bodies, gzip for text answers.
#ifndef KUGELWERK_WEB_HTTP_SERVER_H_
#define KUGELWERK_WEB_HTTP_SERVER_H_

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace web {

class Application;

class HttpServer {
 public:
  HttpServer(Application& app, int compression_level);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; throws std::runtime_error with a German text saying why when the
  // port cannot be had.
  // Port 0 takes a free one (see port()).
  void Listen(const std::string& address, unsigned short port);
  unsigned short port() const;

  // At most `max` open connections (none by default): the next one takes the place of the
  // connection idle longest.
  void LimitConnections(int max);

  // Serves on `threads` threads until Stop().
  void Start(int threads);
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_HTTP_SERVER_H_
