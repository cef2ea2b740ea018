/*
 * Reads a request's Cookie header into a map and writes Set-Cookie values, percent-encoding every
 * byte that is not a plain cookie octet, so that a name, value or path cannot end its field or add
 * an attribute.
 */
#include "web/cookies.h"

#include "web/form_inputs.h"

namespace web {
namespace {

// The cookie octets: printable ASCII without space, '"', ',', ';' and '\'.
bool IsCookieOctet(unsigned char c) {
  return c == 0x21 || (c >= 0x23 && c <= 0x2B) || (c >= 0x2D && c <= 0x3A) ||
         (c >= 0x3C && c <= 0x5B) || (c >= 0x5D && c <= 0x7E);
}

// '%' and '+' are escaped too, so that decoding gives the value back.
bool KeepsInCookie(unsigned char c) { return IsCookieOctet(c) && c != '%' && c != '+'; }

std::string EncodeCookieValue(std::string_view value) {
  return PercentEncode(value, KeepsInCookie);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::map<std::string, std::string, std::less<>> ParseCookieHeader(std::string_view header) {
  std::map<std::string, std::string, std::less<>> cookies;
  while (!header.empty()) {
    const std::size_t semi = header.find(';');
    const std::string_view pair = Trim(header.substr(0, semi));
    header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
    const std::size_t eq = pair.find('=');
    // A pair without '=' or with an empty name is skipped.
    if (eq == std::string_view::npos || eq == 0) continue;
    std::string_view value = Trim(pair.substr(eq + 1));
    // A value wrapped in double quotes is taken without them.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // emplace leaves an existing entry alone, so the first of a repeated name wins; the name is
    // trimmed but not decoded, the value is decoded.
    cookies.emplace(std::string(Trim(pair.substr(0, eq))), DecodeFormComponent(value));
  }
  return cookies;
}

std::string FormatSetCookie(const Cookie& cookie) {
  std::string out = EncodeCookieValue(cookie.name) + "=" + EncodeCookieValue(cookie.value);
  out += "; Path=" + EncodeCookieValue(cookie.path);
  // Without a positive Max-Age the cookie lasts only for the browser session.
  if (cookie.max_age_seconds > 0) out += "; Max-Age=" + std::to_string(cookie.max_age_seconds);
  out += "; SameSite=Lax";
  return out;
}

}  // namespace web
