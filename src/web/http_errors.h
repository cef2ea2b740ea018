// What a client gets for a request the server could not read: an answer that says why, then
// the end of the connection, rather than a connection closed without a word.
#ifndef KUGELWERK_WEB_HTTP_ERRORS_H_
#define KUGELWERK_WEB_HTTP_ERRORS_H_

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/status.hpp>
#include <optional>
#include <string_view>

namespace web {

// The status for an error of reading a request: 431 for a header past the limit, 413 for a
// body past it, 400 for anything malformed. None when the connection simply ended (closed,
// cut off, timed out), which leaves nobody to answer.
std::optional<boost::beast::http::status> StatusForReadError(boost::beast::error_code ec);

// The short German text of such an answer.
std::string_view ReadErrorText(boost::beast::http::status status);

}  // namespace web

#endif  // KUGELWERK_WEB_HTTP_ERRORS_H_
