// The Cookie header of a request: any bytes parse, and every value read from it is set again
// as one cookie value (no attribute, no header line of its own) that reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "web/cookies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string header(data, data + size);
  for (const auto& [name, value] : web::ParseCookieHeader(header)) {
    const std::string set_cookie = web::FormatSetCookie(web::Cookie{"Tipps", value});
    const std::string pair = set_cookie.substr(0, set_cookie.find(';'));
    if (set_cookie != pair + "; Path=/; SameSite=Lax") std::abort();
    const auto read_back = web::ParseCookieHeader(pair);
    if (read_back.size() != 1 || read_back.begin()->second != value) std::abort();
  }
  return 0;
}
