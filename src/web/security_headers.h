// The headers that keep a browser from doing more with our answers than the page needs:
// a Content-Security-Policy that runs only this server's scripts and styles, no guessing of
// content types, no framing by other sites and no address handed to other sites.
#ifndef KUGELWERK_WEB_SECURITY_HEADERS_H_
#define KUGELWERK_WEB_SECURITY_HEADERS_H_

#include <string>
#include <string_view>

#include "web/http_types.h"

namespace web {

// A fresh, unguessable nonce for the one inline script an answer may carry.
std::string NewScriptNonce();

// Scripts, styles, pictures, sound and frames from this server only; inline style attributes
// stay allowed (the tip grid's colours are written that way). `script_nonce`, when given,
// also lets the answer's inline script with that nonce run.
std::string ContentSecurityPolicy(std::string_view script_nonce = {});

// Adds the headers every answer carries. A policy the answer set itself (one with a nonce)
// is kept.
void AddSecurityHeaders(Response& response);

}  // namespace web

#endif  // KUGELWERK_WEB_SECURITY_HEADERS_H_
