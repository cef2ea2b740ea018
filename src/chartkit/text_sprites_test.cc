/*
 * These tests check that TextSprites::MakeKey builds keys that tell apart each input it is given,
 * and that the sprite store stays within its byte budget. When the store is full it drops what it
 * holds to make room, and it hands back a sprite too large to keep without dropping anything for
 * it.
 */
#include "chartkit/text_sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chartkit {
namespace {

// A sprite one row high and `pixels` wide, so the argument alone sets how large it is.
TextSprite SpriteOf(int pixels) {
  TextSprite sprite;
  sprite.width = pixels;
  sprite.height = 1;
  sprite.pixels.assign(static_cast<size_t>(pixels), 0xFFFFFF);
  return sprite;
}

TEST(TextSprites, KeyTellsEveryPartApart) {
  const TextStyle style{12, kBlack};
  const std::vector<int32_t> glyphs = {1, 2};
  // Each key is built into a string that already holds text, as happens when a buffer is reused.
  auto key = [](std::string_view text, const TextStyle& style, uint32_t ground, Point origin,
                std::span<const int32_t> glyph_pixels) {
    std::string made = "left from the last key";
    TextSprites::MakeKey(made, text, style, ground, origin, glyph_pixels);
    return made;
  };
  // Two keys from equal inputs must match, while any single changed input must give a different
  // key.
  const std::string first = key("250", style, 0xFFFFFF, {0.5, 0.25}, glyphs);
  EXPECT_EQ(first, key("250", style, 0xFFFFFF, {0.5, 0.25}, glyphs));
  const std::vector<std::string> others = {
      key("251", style, 0xFFFFFF, {0.5, 0.25}, glyphs),
      key("250", {12, kRed}, 0xFFFFFF, {0.5, 0.25}, glyphs),
      key("250", {12, kBlack, true}, 0xFFFFFF, {0.5, 0.25}, glyphs),
      key("250", {11, kBlack}, 0xFFFFFF, {0.5, 0.25}, glyphs),
      key("250", style, 0x008000, {0.5, 0.25}, glyphs),
      key("250", style, 0xFFFFFF, {0.75, 0.25}, glyphs),
      key("250", style, 0xFFFFFF, {0.5, 0.25}, std::vector<int32_t>{1, 3}),
  };
  for (const std::string& other : others) EXPECT_NE(first, other);
}

// Labels come back chart after chart, so when the bytes run out all go at once.
TEST(TextSprites, StayWithinTheirBytes) {
  TextSprites sprites(1000);
  const std::string a = "a";
  const std::string b = "b";
  sprites.Add(a, SpriteOf(100));
  ASSERT_NE(sprites.Find(a), nullptr);
  EXPECT_EQ(sprites.Find(a)->width, 100);
  // A sprite of 100 fits alone, but adding one of 200 drops it.
  sprites.Add(b, SpriteOf(200));
  EXPECT_EQ(sprites.Find(a), nullptr);
  EXPECT_NE(sprites.Find(b), nullptr);
  EXPECT_LE(sprites.bytes(), 1000u);
  // Too large to keep at all: handed back, nothing dropped for it.
  EXPECT_EQ(sprites.Add("huge", SpriteOf(300))->width, 300);
  EXPECT_EQ(sprites.Find("huge"), nullptr);
  EXPECT_NE(sprites.Find(b), nullptr);
}

}  // namespace
}  // namespace chartkit
