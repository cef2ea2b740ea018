// Labels as Cairo drew them, kept for drawing them again. A chart's labels are few and come
// back in every chart (the numbers along the axes), and Cairo's text drawing costs far more
// than copying the pixels it made. A label's pixels depend on its text and style, on the one
// colour of the ground it is drawn on, and on where in a pixel its origin lies; with all of
// them alike, the copy is the same as drawing it anew.
//
// Bounded in bytes: when a new label would not fit, all are dropped, as a chart's labels are
// found again by the next chart; a picture that still shows a dropped label holds it. Not
// thread-safe: each painter keeps its own.
#ifndef KUGELWERK_CHARTKIT_TEXT_SPRITES_H_
#define KUGELWERK_CHARTKIT_TEXT_SPRITES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chartkit/painter.h"

namespace chartkit {

// The pixels of a drawn label (RGB24 words, row by row) and where they go: `left` and `top`
// from the pixel that holds the label's origin.
struct TextSprite {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

class TextSprites {
 public:
  // What tells one drawing of a text from another: besides text, style and ground, the
  // place of the origin within its pixel and the pixels of the glyphs from there.
  // Made in `key`, whose memory serves the next key.
  static void MakeKey(std::string& key, std::string_view text, const TextStyle& style,
                      uint32_t ground, Point origin_in_pixel,
                      std::span<const int32_t> glyph_pixels);

  explicit TextSprites(std::size_t capacity_bytes) : capacity_(capacity_bytes) {}

  // nullptr when the label was not kept.
  std::shared_ptr<const TextSprite> Find(const std::string& key) const;
  // Keeps `sprite` unless it alone is larger than the capacity.
  std::shared_ptr<const TextSprite> Add(const std::string& key, TextSprite sprite);

  std::size_t bytes() const { return bytes_; }

 private:
  const std::size_t capacity_;
  std::size_t bytes_ = 0;
  std::unordered_map<std::string, std::shared_ptr<const TextSprite>> sprites_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_TEXT_SPRITES_H_
