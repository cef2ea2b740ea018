// Escaping for the three places where text reaches the browser: element text,
// attribute values and JavaScript string literals.
#ifndef KUGELWERK_WEB_HTML_H_
#define KUGELWERK_WEB_HTML_H_

#include <string>
#include <string_view>

namespace web {

// Text for element content and for double-quoted attribute values: & < > " ' are escaped.
std::string EscapeHtml(std::string_view text);
// The same, written on at the end of `out`: a page writes a few thousand texts.
void AppendEscapedHtml(std::string& out, std::string_view text);

// A JSON string literal (with its quotes) that is also safe inside a <script> element:
// besides the JSON escapes, < > & and the line separators are written as \u escapes.
std::string JsonStringLiteral(std::string_view text);

// Colour as #RRGGBB, the form every style of the page uses.
std::string HexColour(unsigned rgb);
void AppendHexColour(std::string& out, unsigned rgb);

}  // namespace web

#endif  // KUGELWERK_WEB_HTML_H_
