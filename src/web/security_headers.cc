#include "web/security_headers.h"

#include <algorithm>

#include "web/session_store.h"

namespace web {
namespace {

constexpr char kPolicyHeader[] = "Content-Security-Policy";

}  // namespace

// As unguessable as a session id, which is what the system's random source gives us.
std::string NewScriptNonce() { return NewSessionId().substr(0, 32); }

std::string ContentSecurityPolicy(std::string_view script_nonce) {
  std::string policy = "default-src 'self'; script-src 'self'";
  if (!script_nonce.empty()) {
    policy += " 'nonce-";
    policy += script_nonce;
    policy += '\'';
  }
  policy +=
      "; style-src 'self'; style-src-attr 'unsafe-inline'; object-src 'none'; base-uri 'self'; "
      "frame-ancestors 'self'";
  return policy;
}

void AddSecurityHeaders(Response& response) {
  const bool has_policy =
      std::any_of(response.headers.begin(), response.headers.end(),
                  [](const auto& header) { return header.first == kPolicyHeader; });
  // Most answers carry the same policy: written once, not for each of them.
  static const std::string kPolicyWithoutNonce = ContentSecurityPolicy();
  if (!has_policy) response.headers.emplace_back(kPolicyHeader, kPolicyWithoutNonce);
  response.headers.emplace_back("X-Content-Type-Options", "nosniff");
  // For browsers that know no frame-ancestors.
  response.headers.emplace_back("X-Frame-Options", "SAMEORIGIN");
  response.headers.emplace_back("Referrer-Policy", "same-origin");
}

}  // namespace web
