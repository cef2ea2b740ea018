// Text drawn with Cairo on an opaque image: the font of each style made once, the size of each
// text measured once, each label laid out once at each place, and kept as Cairo drew it
// (text_sprites.h) and handed to the painter where it is drawn again on the same ground.
// Looking a font up by name for every label, and drawing glyph by glyph, cost more than the
// rest of a chart's drawing.
#ifndef KUGELWERK_CHARTKIT_CAIRO_TEXT_H_
#define KUGELWERK_CHARTKIT_CAIRO_TEXT_H_

#include <cairo.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chartkit/painter.h"
#include "chartkit/text_sprites.h"

namespace chartkit {

class CairoText {
 public:
  // Draws through `cr`, whose target is an RGB24 image surface; both outlive this object.
  explicit CairoText(cairo_t* cr);

  // Where labels go: the painter, which knows its pixels.
  class Target {
   public:
    // The colour (an RGB24 word) of columns [left, right) of rows [top, bottom), which lie
    // within the picture, when they are all of it; nullopt otherwise.
    virtual std::optional<uint32_t> GroundUnder(int left, int top, int right, int bottom) = 0;
    // Puts a kept label with its top-left pixel on (left, top), within the picture.
    virtual void Put(std::shared_ptr<const TextSprite> label, int left, int top) = 0;
    // Cairo is about to draw on the target surface itself.
    virtual void BeforeCairoDraws() = 0;

   protected:
    ~Target() = default;
  };

  TextSize Measure(std::string_view text, const TextStyle& style);
  // As Painter::DrawText; returns a box around every pixel it may have changed, but for the
  // anti-aliasing and whole-pixel placing of glyphs around it. Throws std::runtime_error for
  // text that is not UTF-8.
  Rect Draw(std::string_view text, Point anchor, const TextStyle& style, Target& target);

 private:
  struct ScaledFontDeleter {
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
  };
  using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, ScaledFontDeleter>;
  struct Font {
    ScaledFontPtr scaled;
    cairo_font_extents_t extents;
  };
  using FontKey = std::pair<double, bool>;  // size, bold

  // Bounded: more than a chart's few sizes (its caption shrinks a size at a time) and some
  // dozens of labels.
  static constexpr std::size_t kMaxFonts = 32;
  static constexpr std::size_t kMaxExtents = 4096;
  static constexpr std::size_t kMaxLayouts = 4096;
  static constexpr std::size_t kSpriteBytes = 1 << 20;

  // A text laid out at an anchor in a style: its extents, its origin and its glyphs. Labels
  // come back at the same places chart after chart, and Cairo's layout of a label cost as
  // much as the rest of its drawing.
  struct Layout {
    cairo_text_extents_t extents;
    Point origin;
    std::vector<cairo_glyph_t> glyphs;
  };

  const Font& FontOf(const TextStyle& style);
  std::vector<cairo_glyph_t> Shape(std::string_view text, const Font& font, Point origin);
  // Valid until the next call; `font` is the style's.
  const Layout& LayOut(std::string_view text, Point anchor, const TextStyle& style,
                       const Font& font);
  // The text's extents in the style; `font` is the style's.
  cairo_text_extents_t ExtentsOf(std::string_view text, const TextStyle& style, const Font& font);
  // Puts the text, laid out as `glyphs` from `origin`, on `target` from the label kept for
  // it, drawing and keeping it first when needed; the box it put, or nullopt, putting nothing,
  // where the ground is not of one colour or the label reaches beyond the picture.
  std::optional<Rect> DrawKept(std::string_view text, const TextStyle& style, const Font& font,
                               const cairo_text_extents_t& extents,
                               std::span<const cairo_glyph_t> glyphs, Point origin, Target& target);

  cairo_t* cr_;
  std::map<FontKey, Font> fonts_;
  std::unordered_map<std::string, cairo_text_extents_t> extents_;
  std::unordered_map<std::string, Layout> layouts_;
  TextSprites sprites_{kSpriteBytes};
  // Memory for each label's glyphs and keys, kept from label to label.
  std::vector<cairo_glyph_t> glyph_buffer_ = std::vector<cairo_glyph_t>(64);
  std::string key_;
  std::string layout_key_;
  std::vector<int32_t> glyph_pixels_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_CAIRO_TEXT_H_
