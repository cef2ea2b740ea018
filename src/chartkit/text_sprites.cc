/*
 * Builds cache keys for drawn labels and keeps their sprites under a byte budget. MakeKey writes
 * fixed-size fields and glyph pixels as raw bytes, then the text. Find looks a key up; Add stores
 * a sprite, dropping the whole cache when it would overflow.
 */
#include "chartkit/text_sprites.h"

#include <cstring>
#include <utility>

namespace chartkit {
namespace {

// Keys hold the value's raw bytes, so a double of 0.0 and one of -0.0 give different keys.
template <typename T>
void AppendBytes(std::string& out, const T& value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

}  // namespace

void TextSprites::MakeKey(std::string& key, std::string_view text, const TextStyle& style,
                          uint32_t ground, Point origin_in_pixel,
                          std::span<const int32_t> glyph_pixels) {
  // Fixed-size fields first, so that no text can pass for another's fields.
  key.clear();
  AppendBytes(key, style.size);
  AppendBytes(key, style.colour);
  AppendBytes(key, style.bold);
  AppendBytes(key, ground);
  AppendBytes(key, origin_in_pixel.x);
  AppendBytes(key, origin_in_pixel.y);
  // The glyph count marks where the text starts, so glyph pixels cannot run into it.
  AppendBytes(key, glyph_pixels.size());
  for (int32_t pixel : glyph_pixels) AppendBytes(key, pixel);
  key.append(text);
}

std::shared_ptr<const TextSprite> TextSprites::Find(const std::string& key) const {
  auto found = sprites_.find(key);
  return found == sprites_.end() ? nullptr : found->second;
}

std::shared_ptr<const TextSprite> TextSprites::Add(const std::string& key, TextSprite sprite) {
  // The counted cost is the key and pixel bytes only.
  const std::size_t bytes = key.size() + sprite.pixels.size() * sizeof(uint32_t);
  auto kept = std::make_shared<const TextSprite>(std::move(sprite));
  if (bytes > capacity_) return kept;
  // The whole map is dropped, not some entries; pictures holding a dropped sprite keep it alive.
  if (bytes_ + bytes > capacity_) {
    sprites_.clear();
    bytes_ = 0;
  }
  auto [at, inserted] = sprites_.insert_or_assign(key, kept);
  // A key already present is replaced without its bytes being counted again.
  if (inserted) bytes_ += bytes;
  return kept;
}

}  // namespace chartkit
