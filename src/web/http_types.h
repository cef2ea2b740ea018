// The request and answer as the application sees them: plain data, free of the HTTP
// library, so that the application can be tested without sockets.
#ifndef KUGELWERK_WEB_HTTP_TYPES_H_
#define KUGELWERK_WEB_HTTP_TYPES_H_

#include <string>
#include <utility>
#include <vector>

namespace web {

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string target;  // path and query as sent
  std::string cookie_header;
  std::string content_type;
  std::string body;
  // The connection's peer, and what a proxy in front of it may report (see client_address.h).
  // Initialised, so that a request written as a brace list may leave them out.
  std::string peer_address{};
  std::string forwarded_for{};
  std::string forwarded_proto{};
  // Who sent the request and where to, as the browser and a proxy name them; initialised
  // here, so that a request written with only the fields above lacks nothing.
  std::string origin = {};          // Origin
  std::string fetch_site = {};      // Sec-Fetch-Site
  std::string host = {};            // Host
  std::string forwarded_host = {};  // X-Forwarded-Host
  // The headers the static files answer by; with defaults, so that requests built without
  // them stay whole.
  std::string accept_encoding = {};
  std::string if_none_match = {};
};

struct Response {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // Set-Cookie, Location, ...
  bool compressible = true;
  // The same answer goes to many (the page of a new visit): it is compressed once, as small
  // as it gets, and the compressed bytes are kept for the next.
  bool alike_for_many = false;
};

}  // namespace web

#endif  // KUGELWERK_WEB_HTTP_TYPES_H_
