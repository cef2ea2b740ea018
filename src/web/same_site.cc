#include "web/same_site.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace web {
namespace {

struct Authority {
  std::string host;  // lower case; an IPv6 address keeps its brackets
  std::string port;  // empty: not named
};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "host", "host:port", "[v6]" or "[v6]:port"; a missing port is `default_port`.
std::optional<Authority> ParseAuthority(std::string_view text, std::string_view default_port) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const std::size_t bracket = text.rfind(']');
  const std::size_t colon = text.rfind(':');
  const bool has_port =
      colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
  Authority authority{Lower(text.substr(0, has_port ? colon : text.size())),
                      std::string(has_port ? text.substr(colon + 1) : default_port)};
  const bool digits = std::all_of(authority.port.begin(), authority.port.end(),
                                  [](unsigned char c) { return std::isdigit(c); });
  if (authority.host.empty() || !digits || (has_port && authority.port.empty())) {
    return std::nullopt;
  }
  return authority;
}

bool Same(const Authority& origin, const std::optional<Authority>& host) {
  return host && origin.host == host->host && origin.port == host->port;
}

}  // namespace

bool IsCrossSite(const Request& request) {
  if (!request.origin.empty()) {
    // "scheme://host[:port]"; anything else, "null" from a sandboxed or opaque page among
    // them, names no site of ours.
    const std::string origin = Lower(request.origin);
    std::string_view default_port;
    std::string_view rest;
    if (origin.starts_with("http://")) {
      default_port = "80";
      rest = std::string_view(origin).substr(7);
    } else if (origin.starts_with("https://")) {
      default_port = "443";
      rest = std::string_view(origin).substr(8);
    } else {
      return true;
    }
    const auto from = ParseAuthority(rest, default_port);
    if (!from) return true;
    // A proxy may name the host it was asked for in a header of its own; a browser cannot
    // add that header to a request of another site's page without asking us first.
    const std::string_view forwarded =
        std::string_view(request.forwarded_host).substr(0, request.forwarded_host.find(','));
    // A host named without its port is on the default port of the origin's scheme, as a
    // browser leaves out exactly that port.
    return !Same(*from, ParseAuthority(request.host, default_port)) &&
           !(!forwarded.empty() && Same(*from, ParseAuthority(forwarded, default_port)));
  }
  if (!request.fetch_site.empty()) {
    return request.fetch_site != "same-origin" && request.fetch_site != "none";
  }
  return false;
}

}  // namespace web
