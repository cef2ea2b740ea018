// "Tipp abgeben": the tips go into the cookies and, by the address, to the shop's basket.
// A server without a shop keeps the tips in the browser and says so, rather than sending
// the player to an address that leads nowhere.
#include "page/form2.h"
#include "tips/shop_address.h"
#include "tips/tip_rows.h"

namespace {

constexpr char kNoShop[] =
    "Auf diesem Server ist kein Online-Shop eingerichtet. Die Tipps wurden in diesem Browser "
    "gespeichert und stehen beim nächsten Besuch wieder bereit.";

}  // namespace

void TIWForm2::IWGradButton1Click(web::Control* sender) {
  SpeichernClick(sender);
  const std::string& shop = environment().shop_base_address;
  if (shop.empty()) {
    Status->SetText(kNoShop);
    return;
  }
  RedirectReplace(ShopAddress(shop, TipsInGrid(*IWGrid1)));
}
