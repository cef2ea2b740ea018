/*
 * Checks the shop's base address from the settings and builds the basket address with the tips in
 * its query. ShopBaseAddress accepts only http or https addresses made of unreserved characters
 * and a few host and path signs. ShopAddress appends the fixed path and one kasten parameter per
 * row, percent-encoding each cell text byte by byte.
 */
#include "tips/shop_address.h"

#include <algorithm>

namespace {

// The unreserved characters of RFC 3986, which may stand in a query without encoding.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void AppendQueryText(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
}

}  // namespace

std::optional<std::string> ShopBaseAddress(std::string_view setting) {
  std::string_view rest = setting;
  if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
  } else if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  // The address goes into a redirect and a script's string: only the characters of a plain
  // host and path may stand in it.
  const auto plain = [](unsigned char c) {
    return IsUnreserved(c) || c == '/' || c == ':' || c == '%' || c == '@';
  };
  if (rest.empty() || rest.front() == '/' || !std::all_of(rest.begin(), rest.end(), plain)) {
    return std::nullopt;
  }
  while (setting.ends_with('/')) setting.remove_suffix(1);
  return std::string(setting);
}

std::string ShopAddress(std::string_view base, const std::vector<TipTexts>& tips) {
  std::string address(base);
  address += "/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=" + std::to_string(tips.size());
  for (std::size_t row = 0; row < tips.size(); ++row) {
    address += "&kasten" + std::to_string(row + 1) + "=";
    for (std::size_t place = 0; place < tips[row].size(); ++place) {
      if (place > 0) address += ',';
      AppendQueryText(address, tips[row][place]);
    }
  }
  return address;
}
