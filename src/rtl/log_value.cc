#include "rtl/log_value.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace rtl {
namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when none starts there
// (a stray continuation byte, an overlong or cut-off sequence, a surrogate).
std::size_t Utf8Length(std::string_view s, std::size_t at) {
  const auto byte = [&s](std::size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = byte(at);
  std::size_t length = 0;
  uint32_t code = 0;
  // 0xC0 and 0xC1 are left out, as they could only start overlong two-byte forms, and leads from
  // 0xF5 up would pass U+10FFFF; for "ä" (C3 A4) the code is 0x03 << 6 | 0x24 = 0xE4.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the value is no UTF-8.
  if (at + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    // Every continuation byte must have the form 10xxxxxx.
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  // Two-byte overlong forms are already excluded by the lead check.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  return length;
}

std::string Escaped(uint8_t byte) {
  switch (byte) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\\':
      return "\\\\";
    default: {
      // Room for "\x", two hex digits and the terminating NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      return hex;
    }
  }
}

}  // namespace

std::string LogValue(std::string_view value, std::size_t limit) {
  std::string out;
  // The extra 3 bytes hold the "…", which takes three bytes in UTF-8.
  out.reserve(std::min(value.size(), limit) + 3);
  for (std::size_t at = 0; at < value.size();) {
    const auto byte = static_cast<uint8_t>(value[at]);
    std::string piece;
    std::size_t used = 1;
    // The backslash is escaped as well, so a literal "\n" in the value reads "\\n" and stays
    // distinct from an escaped newline.
    if (byte < 0x20 || byte == 0x7F || byte == '\\') {
      piece = Escaped(byte);
    } else if (byte < 0x80) {
      piece.assign(1, static_cast<char>(byte));
    } else if (const std::size_t length = Utf8Length(value, at); length == 0) {
      piece = Escaped(byte);
    } else if (length == 2 && byte == 0xC2 && static_cast<uint8_t>(value[at + 1]) < 0xA0) {
      // U+0080 to U+009F: some terminals take U+009B as the start of an escape sequence.
      char hex[7];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<uint8_t>(value[at + 1]));
      piece = hex;
      used = 2;
    } else {
      piece.assign(value.substr(at, length));
      used = length;
    }
    // `limit` counts output bytes, and the "…" is not counted; for "abcä" with limit 4, "abc" is 3
    // bytes and "ä" would make 5, so the result is "abc…".
    if (out.size() + piece.size() > limit) return out + "…";
    out += piece;
    at += used;
  }
  return out;
}

}  // namespace rtl
