#include "web/html.h"

#include <cstdio>

namespace web {

namespace {

// What stands in the HTML for a character that would end an attribute or open a tag.
const char* EntityOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  AppendEscapedHtml(out, text);
  return out;
}

void AppendEscapedHtml(std::string& out, std::string_view text) {
  // Plain stretches are copied whole. One look at each character: find_first_of with a set
  // searches the set once for every character of the text.
  std::size_t plain = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char* entity = EntityOf(text[at]);
    if (entity == nullptr) continue;
    out.append(text.substr(plain, at - plain));
    out += entity;
    plain = at + 1;
  }
  out.append(text.substr(plain));
}

std::string JsonStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char buf[8];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '<':
      case '>':
      case '&':
      case '\'':
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
        break;
      default:
        if (c < 0x20) {
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else if (c == 0xE2 && i + 2 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          // U+2028 and U+2029 end a line inside older script parsers.
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string HexColour(unsigned rgb) {
  std::string out;
  AppendHexColour(out, rgb);
  return out;
}

// As printf's "#%06X" writes it, without printf's cost: a grid of tips writes a colour a cell.
void AppendHexColour(std::string& out, unsigned rgb) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  char text[7] = {'#'};
  for (int i = 6; i >= 1; --i, rgb >>= 4) text[i] = kDigits[rgb & 0xF];
  out.append(text, sizeof text);
}

}  // namespace web
