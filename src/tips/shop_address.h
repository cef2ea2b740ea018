// The address of the lottery shop's basket with the tips in its query.
#ifndef KUGELWERK_TIPS_SHOP_ADDRESS_H_
#define KUGELWERK_TIPS_SHOP_ADDRESS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tips/tip_rows.h"

// The shop's base address from the settings ("[Shop] BaseUrl"): an http or https address
// of a host, without query, fragment, blanks or quotes, its final "/" dropped. Nullopt for
// anything else, which the server then treats as no shop.
std::optional<std::string> ShopBaseAddress(std::string_view setting);

// `base` + "/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=<rows>", then per row
// "&kasten<n>=a,b,c,d,e,f". Cell texts are percent-encoded, so a number stays as it is
// and nothing else can add a parameter to the query.
std::string ShopAddress(std::string_view base, const std::vector<TipTexts>& tips);

#endif  // KUGELWERK_TIPS_SHOP_ADDRESS_H_
