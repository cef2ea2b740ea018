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
  // Who sent the request and where to, as the browser and a proxy name them; initialised
  // here, so that a request written with only the fields above lacks nothing.
  std::string origin = {};          // Origin
  std::string fetch_site = {};      // Sec-Fetch-Site
  std::string host = {};            // Host
  std::string forwarded_host = {};  // X-Forwarded-Host
};

struct Response {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // Set-Cookie, Location, ...
  bool compressible = true;
};

}  // namespace web

#endif  // KUGELWERK_WEB_HTTP_TYPES_H_
