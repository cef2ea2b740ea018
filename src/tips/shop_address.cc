#include "tips/shop_address.h"

namespace {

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

std::string ShopAddress(const std::vector<TipTexts>& tips) {
  std::string address(kShopBaseAddress);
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
