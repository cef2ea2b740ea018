// Who sent a request: the connection's peer, or, when the peer is a proxy named in the
// settings, the client that proxy reports. A forwarded header from anyone else is ignored,
// since any client can write one.
#ifndef KUGELWERK_WEB_CLIENT_ADDRESS_H_
#define KUGELWERK_WEB_CLIENT_ADDRESS_H_

#include <set>
#include <string>
#include <string_view>

#include "web/http_types.h"

namespace web {

class TrustedProxies {
 public:
  TrustedProxies() = default;
  // Addresses separated by commas or blanks; what is no address is left out and logged.
  static TrustedProxies Parse(std::string_view list);

  bool Contains(std::string_view address) const;
  // The peer, or the rightmost address of X-Forwarded-For that is not itself a trusted
  // proxy, when the peer is one.
  std::string ClientAddress(const Request& request) const;
  // The request reached a trusted proxy over HTTPS.
  bool ForwardedHttps(const Request& request) const;

 private:
  std::set<std::string, std::less<>> addresses_;  // as CanonicalAddress() writes them
};

// The address in one spelling for every way of writing it ("::ffff:10.0.0.1" is
// "10.0.0.1"), or empty when it is no address.
std::string CanonicalAddress(std::string_view address);

}  // namespace web

#endif  // KUGELWERK_WEB_CLIENT_ADDRESS_H_
