#include "tips/shop_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Shop(const std::string& query) {
  return std::string(kShopBaseAddress) + "/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=" + query;
}

TEST(ShopAddress, NamesEveryRowAsAKastenWithItsNumbers) {
  EXPECT_EQ(ShopAddress({{"4", "9", "17", "26", "33", "48"}, {"2", "11", "19", "30", "41", "45"}}),
            Shop("2&kasten1=4,9,17,26,33,48&kasten2=2,11,19,30,41,45"));
}

TEST(ShopAddress, NoTipsGiveTheCountZeroAlone) { EXPECT_EQ(ShopAddress({}), Shop("0")); }

TEST(ShopAddress, EmptyCellsLeaveOnlyTheCommas) {
  EXPECT_EQ(ShopAddress({TipTexts{}}), Shop("1&kasten1=,,,,,"));
}

TEST(ShopAddress, TamperedTextsCannotLeaveTheirParameter) {
  EXPECT_EQ(ShopAddress({{"1&kasten2=7", "a,b", "<script>", "\"'", "ä #", "-5"}}),
            Shop("1&kasten1=1%26kasten2%3D7,a%2Cb,%3Cscript%3E,%22%27,%C3%A4%20%23,-5"));
}

}  // namespace
