/*
 * Tests the HTML escaping and the #RRGGBB colour writer against fixed inputs and the exact text
 * each must produce.
 */
#include "web/html.h"

#include <gtest/gtest.h>

namespace web {
namespace {

TEST(EscapeHtml, EachSpecialCharacterBecomesItsEntityAndTheRestStaysAsItIs) {
  const struct {
    std::string_view text;
    std::string_view html;
  } cases[] = {
      {"", ""},
      {"Ziehung vom 28.09.2017", "Ziehung vom 28.09.2017"},
      {"&", "&amp;"},
      {"<b>\"a\" & 'b'</b>", "&lt;b&gt;&quot;a&quot; &amp; &#39;b&#39;&lt;/b&gt;"},
      {"Größe <", "Größe &lt;"},
      {"&&", "&amp;&amp;"},
      {std::string_view("a\0<", 3), std::string_view("a\0&lt;", 6)},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.html) << c.text;
}

TEST(HexColour, IsSixUpperCaseDigitsOfTheLowest24Bits) {
  EXPECT_EQ(HexColour(0xADD8E6), "#ADD8E6");
  EXPECT_EQ(HexColour(0x000080), "#000080");
  // 0x1FFFFFF has a 25th bit set, but six hex digits of four bits cover only the lowest 24, so
  // that bit is dropped and FFFFFF remains.
  EXPECT_EQ(HexColour(0x1FFFFFF), "#FFFFFF");
  std::string out = "color:";
  // Appending keeps what `out` already holds.
  AppendHexColour(out, 0xE6E6FA);
  EXPECT_EQ(out, "color:#E6E6FA");
}

}  // namespace
}  // namespace web
