// Cookie headers. Values travel percent-encoded where they hold anything outside the
// characters a cookie value may carry, so no value can add attributes to its cookie.
#ifndef KUGELWERK_WEB_COOKIES_H_
#define KUGELWERK_WEB_COOKIES_H_

#include <map>
#include <string>
#include <string_view>

#include "web/page.h"

namespace web {

// "a=1; b=2" -> {a: 1, b: 2}, values percent-decoded; the first of a repeated name wins.
std::map<std::string, std::string, std::less<>> ParseCookieHeader(std::string_view header);

// The value of a Set-Cookie header for `cookie`.
std::string FormatSetCookie(const Cookie& cookie);

}  // namespace web

#endif  // KUGELWERK_WEB_COOKIES_H_
