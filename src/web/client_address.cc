/*
 * Normalises textual IP addresses with Boost.Asio and uses that one spelling to decide which
 * forwarded headers to believe. Parse builds the set of trusted proxies from a configured list.
 * ClientAddress and ForwardedHttps first compare the connection's peer against that set and read
 * X-Forwarded-For or X-Forwarded-Proto only when the peer is in it.
 */
#include "web/client_address.h"

#include <spdlog/spdlog.h>

#include <boost/asio/ip/address.hpp>
#include <vector>

namespace web {
namespace {

// Strips spaces and tabs at both ends; text made only of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Splits at any one of `separators`, trims each part and drops the empty ones, so "a,, b" gives
// "a" and "b"; the views point into `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const auto end = text.find_first_of(separators);
    const std::string_view part = Trim(text.substr(0, end));
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

}  // namespace

std::string CanonicalAddress(std::string_view address) {
  boost::system::error_code ec;
  auto parsed = boost::asio::ip::make_address(std::string(address), ec);
  // Text that does not parse becomes empty, which every caller here treats as no address.
  if (ec) return {};
  if (parsed.is_v6() && parsed.to_v6().is_v4_mapped()) {
    parsed = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, parsed.to_v6());
  }
  return parsed.to_string();
}

TrustedProxies TrustedProxies::Parse(std::string_view list) {
  TrustedProxies proxies;
  for (const std::string_view entry : Split(list, ", \t")) {
    std::string address = CanonicalAddress(entry);
    if (address.empty()) {
      // The entry is cut to 64 characters so that one bad list cannot write a long log line.
      spdlog::warn("TrustedProxies: keine Adresse: {}", std::string(entry).substr(0, 64));
      continue;
    }
    proxies.addresses_.insert(std::move(address));
  }
  return proxies;
}

bool TrustedProxies::Contains(std::string_view address) const {
  return addresses_.contains(CanonicalAddress(address));
}

std::string TrustedProxies::ClientAddress(const Request& request) const {
  std::string peer = CanonicalAddress(request.peer_address);
  // From a peer outside the set, the header is never read.
  if (!addresses_.contains(peer)) return peer;
  // Each proxy appends the address it saw; the rightmost one a trusted proxy did not
  // write is the client. Entries left of it may be made up by the client.
  const std::vector<std::string_view> hops = Split(request.forwarded_for, ",");
  for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
    std::string address = CanonicalAddress(*hop);
    if (address.empty()) break;
    if (!addresses_.contains(address)) return address;
  }
  return peer;
}

bool TrustedProxies::ForwardedHttps(const Request& request) const {
  // The header counts only when the peer itself is trusted; blanks around "https" are allowed.
  return Trim(request.forwarded_proto) == "https" && Contains(request.peer_address);
}

}  // namespace web
