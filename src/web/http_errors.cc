/*
 * Maps an error from reading an HTTP request to the status of an error answer, or to none when no
 * answer should go out, and gives each such status its short German text.
 */
#include "web/http_errors.h"

#include <boost/beast/http/error.hpp>

namespace web {

namespace http = boost::beast::http;

std::optional<http::status> StatusForReadError(boost::beast::error_code ec) {
  // Only errors of Beast's HTTP category are looked at; bad_target serves just to fetch that
  // category, so a socket error such as a reset or timeout returns none here.
  if (ec.category() != http::make_error_code(http::error::bad_target).category()) {
    return std::nullopt;
  }
  switch (static_cast<http::error>(ec.value())) {
    case http::error::end_of_stream:
    case http::error::partial_message:
    case http::error::bad_alloc:
      // These return none, so the caller closes without writing an answer.
      return std::nullopt;
    case http::error::header_limit:
    case http::error::buffer_overflow:
      return http::status::request_header_fields_too_large;
    case http::error::body_limit:
      return http::status::payload_too_large;
    default:
      // Any other parse error, such as a bad method or chunk size, counts as malformed and gets
      // 400.
      return http::status::bad_request;
  }
}

std::string_view ReadErrorText(http::status status) {
  switch (status) {
    case http::status::request_header_fields_too_large:
      return "Kopfzeilen zu groß";
    case http::status::payload_too_large:
      return "Anfrage zu groß";
    case http::status::expectation_failed:
      return "Erwartung nicht erfüllbar";
    default:
      return "Ungültige Anfrage";
  }
}

}  // namespace web
