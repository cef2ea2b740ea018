/*
 * Table tests for ClientAddress and ForwardedHttps. Each case is a request built from a peer and
 * the forwarded headers, checked against a list that mixes two proxies with one word that is no
 * address.
 */
#include "web/client_address.h"

#include <gtest/gtest.h>

namespace web {
namespace {

// Fills only the three fields that TrustedProxies reads.
Request From(std::string peer, std::string forwarded_for = "", std::string proto = "") {
  Request request;
  request.peer_address = std::move(peer);
  request.forwarded_for = std::move(forwarded_for);
  request.forwarded_proto = std::move(proto);
  return request;
}

TEST(ClientAddress, AForwardedAddressCountsOnlyFromATrustedProxy) {
  const TrustedProxies proxies = TrustedProxies::Parse("127.0.0.1, 10.0.0.2 kein-proxy");
  const struct {
    const char* why;
    Request request;
    const char* client;
  } cases[] = {
      {"no proxy", From("203.0.113.7", "198.51.100.1"), "203.0.113.7"},
      {"trusted proxy", From("127.0.0.1", "198.51.100.1"), "198.51.100.1"},
      {"mapped spelling of a trusted proxy", From("::ffff:127.0.0.1", "198.51.100.1"),
       "198.51.100.1"},
      {"made-up entries left of the proxy's", From("127.0.0.1", "1.2.3.4, 198.51.100.1"),
       "198.51.100.1"},
      {"two trusted proxies in a row", From("127.0.0.1", "198.51.100.1, 10.0.0.2"), "198.51.100.1"},
      {"trusted proxy without the header", From("127.0.0.1"), "127.0.0.1"},
      {"garbage in the header", From("127.0.0.1", "<script>"), "127.0.0.1"},
  };
  // `why` names the failing case in the message.
  for (const auto& c : cases) EXPECT_EQ(proxies.ClientAddress(c.request), c.client) << c.why;
}

TEST(ClientAddress, HttpsIsBelievedOnlyFromATrustedProxy) {
  const TrustedProxies proxies = TrustedProxies::Parse("127.0.0.1");
  EXPECT_TRUE(proxies.ForwardedHttps(From("127.0.0.1", "", "https")));
  EXPECT_FALSE(proxies.ForwardedHttps(From("127.0.0.1", "", "http")));
  EXPECT_FALSE(proxies.ForwardedHttps(From("203.0.113.7", "", "https")));
  // A default-built TrustedProxies holds no address, so no peer is trusted and the header is
  // ignored.
  EXPECT_FALSE(TrustedProxies().ForwardedHttps(From("127.0.0.1", "", "https")));
}

}  // namespace
}  // namespace web
