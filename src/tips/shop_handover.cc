// "Tipp abgeben": the tips go into the cookies and, by the address, to the shop's basket.
#include "page/form2.h"
#include "tips/shop_address.h"
#include "tips/tip_rows.h"

void TIWForm2::IWGradButton1Click(web::Control* sender) {
  SpeichernClick(sender);
  RedirectReplace(ShopAddress(TipsInGrid(*IWGrid1)));
}
