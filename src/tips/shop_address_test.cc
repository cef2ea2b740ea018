/*
 * Tests ShopAddress on its query layout and encoding, and ShopBaseAddress on which settings it
 * accepts.
 */
#include "tips/shop_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kBase[] = "https://shop.lotto.test";

// Builds the expected address up to the row count, so each test spells out only the query's tail.
std::string Shop(const std::string& query) {
  return std::string(kBase) + "/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=" + query;
}

TEST(ShopAddress, NamesEveryRowAsAKastenWithItsNumbers) {
  EXPECT_EQ(
      ShopAddress(kBase, {{"4", "9", "17", "26", "33", "48"}, {"2", "11", "19", "30", "41", "45"}}),
      Shop("2&kasten1=4,9,17,26,33,48&kasten2=2,11,19,30,41,45"));
}

TEST(ShopAddress, NoTipsGiveTheCountZeroAlone) { EXPECT_EQ(ShopAddress(kBase, {}), Shop("0")); }

TEST(ShopAddress, EmptyCellsLeaveOnlyTheCommas) {
  // One row of six empty texts still gives its five commas.
  EXPECT_EQ(ShopAddress(kBase, {TipTexts{}}), Shop("1&kasten1=,,,,,"));
}

TEST(ShopAddress, TamperedTextsCannotLeaveTheirParameter) {
  // Each cell holds something a query or a page would read specially; only digits and "-" pass
  // unchanged, and the rest become %XX of their UTF-8 bytes.
  EXPECT_EQ(ShopAddress(kBase, {{"1&kasten2=7", "a,b", "<script>", "\"'", "ä #", "-5"}}),
            Shop("1&kasten1=1%26kasten2%3D7,a%2Cb,%3Cscript%3E,%22%27,%C3%A4%20%23,-5"));
}

TEST(ShopBaseAddress, TakesOnlyAPlainHttpAddress) {
  // Accepted: a plain host, and one with a port and a trailing slash. Refused: no scheme, another
  // scheme, an empty host, a query, a fragment, a quote, a blank and angle brackets.
  const struct {
    const char* setting;
    std::optional<std::string> base;
  } cases[] = {
      {"https://shop.lotto.test", "https://shop.lotto.test"},
      {"http://127.0.0.1:8080/lotto-shop/", "http://127.0.0.1:8080/lotto-shop"},
      {"", std::nullopt},
      {"shop.lotto.test", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"https://", std::nullopt},
      {"https:///pfad", std::nullopt},
      {"https://shop.test/?a=1", std::nullopt},
      {"https://shop.test/#x", std::nullopt},
      {"https://shop.test/\"+alert(1)+\"", std::nullopt},
      {"https://shop.test/a b", std::nullopt},
      {"https://shop.test/<x>", std::nullopt},
  };
  // The setting is streamed into the failure message, so a broken case names itself.
  for (const auto& c : cases) EXPECT_EQ(ShopBaseAddress(c.setting), c.base) << c.setting;
}

}  // namespace
