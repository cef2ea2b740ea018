#include "web/same_site.h"

#include <gtest/gtest.h>

namespace web {
namespace {

TEST(SameSite, OriginMustNameTheHostTheRequestWasSentTo) {
  const struct {
    const char* origin;
    const char* fetch_site;
    const char* host;
    const char* forwarded_host;
    bool cross_site;
  } cases[] = {
      {"http://localhost:8081", "", "localhost:8081", "", false},
      {"http://LocalHost:8081", "same-origin", "localhost:8081", "", false},
      {"https://lotto.example", "", "lotto.example", "", false},
      {"https://lotto.example", "", "lotto.example:443", "", false},
      // A host without its port is on the default port of the origin's scheme.
      {"http://127.0.0.1:8080", "same-origin", "127.0.0.1", "", true},
      {"http://lotto.example", "", "lotto.example", "", false},
      {"http://[::1]:81", "", "[::1]:81", "", false},
      // Behind a proxy that forwards the host it was asked for.
      {"https://lotto.example", "", "127.0.0.1:8081", "lotto.example", false},
      {"https://lotto.example", "", "127.0.0.1:8081", "lotto.example, proxy.lan", false},
      {"https://evil.example", "cross-site", "lotto.example", "", true},
      {"https://evil.example", "", "127.0.0.1:8081", "lotto.example", true},
      {"http://localhost:9000", "same-site", "localhost:8081", "", true},     // another port
      {"https://www.lotto.example", "same-site", "lotto.example", "", true},  // a sibling
      {"http://lotto.example", "", "lotto.example:8080", "", true},
      {"null", "", "lotto.example", "", true},
      {"file://", "", "lotto.example", "", true},
      {"http://lotto.example:abc", "", "lotto.example", "", true},
      // Without Origin, the fetch metadata decides.
      {"", "cross-site", "lotto.example", "", true},
      {"", "same-site", "lotto.example", "", true},
      {"", "same-origin", "lotto.example", "", false},
      {"", "none", "lotto.example", "", false},
      // Neither header: an older client, or a tool.
      {"", "", "lotto.example", "", false},
  };
  for (const auto& c : cases) {
    Request request;
    request.origin = c.origin;
    request.fetch_site = c.fetch_site;
    request.host = c.host;
    request.forwarded_host = c.forwarded_host;
    EXPECT_EQ(IsCrossSite(request), c.cross_site)
        << c.origin << " / " << c.fetch_site << " to " << c.host << " / " << c.forwarded_host;
  }
}

}  // namespace
}  // namespace web
