// The address of the lottery shop's basket with the tips in its query.
#ifndef KUGELWERK_TIPS_SHOP_ADDRESS_H_
#define KUGELWERK_TIPS_SHOP_ADDRESS_H_

#include <string>
#include <string_view>
#include <vector>

#include "tips/tip_rows.h"

// Over TLS: the shop takes the player's login and payment next, so the hand-over does not
// start in the clear.
inline constexpr std::string_view kShopBaseAddress = "https://www.lotto-shop.example";

// kShopBaseAddress + "/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=<rows>", then per row
// "&kasten<n>=a,b,c,d,e,f". Cell texts are percent-encoded, so a number stays as it is
// and nothing else can add a parameter to the query.
std::string ShopAddress(const std::vector<TipTexts>& tips);

#endif  // KUGELWERK_TIPS_SHOP_ADDRESS_H_
