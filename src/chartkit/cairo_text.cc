/*
 * Measures and draws text for the painter with Cairo, caching each piece of work it can reuse.
 * FontOf makes one scaled font per size and boldness, ExtentsOf keeps each text's extents per
 * style, and Shape turns a text into glyphs from an origin. Draw places the text from its anchor
 * by its alignment. It then tries DrawKept, which reuses or renders a sprite of the label on a
 * one-colour ground and puts it on the target; otherwise Cairo draws the glyphs straight onto the
 * shared context. Each cache is emptied whole when it reaches its bound, and key_ serves as
 * scratch for both extents and sprite keys.
 */
#include "chartkit/cairo_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "chartkit/cairo_png.h"

namespace chartkit {
namespace {

constexpr char kFontFamily[] = "DejaVu Sans";

}  // namespace

CairoText::CairoText(cairo_t* cr) : cr_(cr) {}

// Only size and boldness pick the font; colour and alignment do not. A returned reference stays
// valid until a later call finds the map full and clears it.
const CairoText::Font& CairoText::FontOf(const TextStyle& style) {
  const FontKey key{style.size, style.bold};
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    // Cairo makes the font as its toy text calls would, so the glyphs are the same; looking
    // the face up by name again for every label cost more than drawing the label.
    if (fonts_.size() == kMaxFonts) fonts_.clear();
    // Selecting the face changes the font state of the shared context itself, so the fallback in
    // Draw sets its own scaled font before drawing.
    cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, style.size);
    // The context owns the pointer it returns; taking a reference keeps the font alive after the
    // context's font changes again.
    Font font{ScaledFontPtr(cairo_scaled_font_reference(cairo_get_scaled_font(cr_))), {}};
    if (cairo_scaled_font_status(font.scaled.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("cannot load the font");
    }
    // The ascent and descent kept here give Measure its height and Draw its baseline.
    cairo_scaled_font_extents(font.scaled.get(), &font.extents);
    found = fonts_.emplace(key, std::move(font)).first;
  }
  return found->second;
}

CairoText::Glyphs CairoText::Shape(std::string_view text, const Font& font, Point origin) {
  // Cairo fills the buffer it is given when the text fits.
  cairo_glyph_t* glyphs = glyph_buffer_.data();
  // On entry this is the buffer's capacity; Cairo writes the real glyph count back.
  int count = static_cast<int>(glyph_buffer_.size());
  const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      font.scaled.get(), origin.x, origin.y, text.data(), static_cast<int>(text.size()), &glyphs,
      &count, nullptr, nullptr, nullptr);
  if (status != CAIRO_STATUS_SUCCESS) {
    // When the text did not fit, Cairo allocated a buffer of its own, which only this branch
    // frees.
    if (glyphs != glyph_buffer_.data()) cairo_glyph_free(glyphs);
    throw std::runtime_error("cannot lay out a text");
  }
  // Glyphs that fit live in glyph_buffer_, so they are valid only until the next Shape.
  return Glyphs(glyphs, count, glyph_buffer_.data());
}

cairo_text_extents_t CairoText::ExtentsOf(std::string_view text, const TextStyle& style,
                                          const Font& font) {
  // A label's key without ground or place names the text in its style.
  TextSprites::MakeKey(key_, text, style, 0, {0, 0}, {});
  auto found = extents_.find(key_);
  if (found != extents_.end()) return found->second;
  // Shaping from (0, 0) makes the extents relative to the origin, whatever place the text is later
  // drawn at.
  const Glyphs glyphs = Shape(text, font, {0, 0});
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font.scaled.get(), glyphs.data(), glyphs.size(), &extents);
  if (extents_.size() == kMaxExtents) extents_.clear();
  extents_.emplace(key_, extents);
  return extents;
}

TextSize CairoText::Measure(std::string_view text, const TextStyle& style) {
  const Font& font = FontOf(style);
  // The width is the advance, not the ink. The height is the same for every text of the style:
  // ascent 11 and descent 3 give 14.
  return {ExtentsOf(text, style, font).x_advance, font.extents.ascent + font.extents.descent};
}

std::optional<Rect> CairoText::DrawKept(std::string_view text, const TextStyle& style,
                                        const Font& font, const cairo_text_extents_t& extents,
                                        const Glyphs& glyphs, Point origin, Target& target) {
  constexpr int kMargin = 2;  // for anti-aliasing and glyphs put on whole pixels
  cairo_surface_t* surface = cairo_get_target(cr_);
  const double pixel_x = std::floor(origin.x);
  const double pixel_y = std::floor(origin.y);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // The origin's pixel must lie in the picture, and the ink must be no larger than the picture.
  if (!(pixel_x >= 0 && pixel_x < width && pixel_y >= 0 && pixel_y < height) ||
      !(extents.width <= width && extents.height <= height)) {
    return std::nullopt;
  }
  // From the pixel that holds the origin, whatever the origin's place in it.
  TextSprite frame;
  frame.left = static_cast<int>(std::floor(extents.x_bearing)) - kMargin;
  frame.top = static_cast<int>(std::floor(extents.y_bearing)) - kMargin;
  // The +1 covers the origin's fraction within its pixel. With x_bearing 0.4 and width 20.3, left
  // is 0 - 2 = -2, and the width is 21 + 1 + 2 + 2 = 26.
  frame.width =
      static_cast<int>(std::ceil(extents.x_bearing + extents.width)) + 1 + kMargin - frame.left;
  frame.height =
      static_cast<int>(std::ceil(extents.y_bearing + extents.height)) + 1 + kMargin - frame.top;
  const int x0 = static_cast<int>(pixel_x) + frame.left;
  const int y0 = static_cast<int>(pixel_y) + frame.top;
  // The sprite is only put where the whole frame lies within the picture.
  if (x0 < 0 || y0 < 0 || x0 + frame.width > width || y0 + frame.height > height) {
    return std::nullopt;
  }
  // Only a ground of one colour is the same wherever the label goes.
  const std::optional<uint32_t> ground_colour =
      target.GroundUnder(x0, y0, x0 + frame.width, y0 + frame.height);
  if (!ground_colour) return std::nullopt;
  const uint32_t ground = *ground_colour;

  // Cairo puts each glyph on the pixel nearest to its position: the label is the same where
  // those pixels are, from the origin's pixel on.
  std::vector<int32_t>& glyph_pixels = glyph_pixels_;
  glyph_pixels.clear();
  for (int i = 0; i < glyphs.size(); ++i) {
    // Each glyph's rounded pixel, relative to the origin's pixel; the clamp keeps the cast to
    // int32 in range.
    for (double offset : {std::floor(glyphs.data()[i].x + 0.5) - pixel_x,
                          std::floor(glyphs.data()[i].y + 0.5) - pixel_y}) {
      glyph_pixels.push_back(static_cast<int32_t>(std::clamp(offset, -1e6, 1e6)));
    }
  }
  // The key holds the text, style, ground, the origin's fraction within its pixel and the glyphs'
  // pixel offsets. The same label at another place with these alike reuses one sprite.
  TextSprites::MakeKey(key_, text, style, ground, {origin.x - pixel_x, origin.y - pixel_y},
                       glyph_pixels);
  std::shared_ptr<const TextSprite> sprite = sprites_.Find(key_);
  if (sprite == nullptr) {
    SurfacePtr drawn = MakeImageSurface(CAIRO_FORMAT_RGB24, frame.width, frame.height);
    ContextPtr cr(cairo_create(drawn.get()));
    // The ground is an RGB24 word: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
    SetSource(cr.get(), {static_cast<uint8_t>(ground >> 16), static_cast<uint8_t>(ground >> 8),
                         static_cast<uint8_t>(ground)});
    cairo_paint(cr.get());
    cairo_set_scaled_font(cr.get(), font.scaled.get());
    SetSource(cr.get(), style.colour);
    // Moved by whole pixels, which changes no position's place within its pixel.
    std::vector<cairo_glyph_t> moved(glyphs.data(), glyphs.data() + glyphs.size());
    for (cairo_glyph_t& glyph : moved) {
      glyph.x -= x0;
      glyph.y -= y0;
    }
    cairo_show_glyphs(cr.get(), moved.data(), static_cast<int>(moved.size()));
    cairo_surface_flush(drawn.get());
    // On a failed render nothing is kept or put, and Draw falls back to drawing with Cairo.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    const unsigned char* pixels = cairo_image_surface_get_data(drawn.get());
    const int drawn_stride = cairo_image_surface_get_stride(drawn.get());
    // The copy goes row by row, because the surface's stride may be wider than 4 * width bytes.
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(&frame.pixels[static_cast<size_t>(y) * frame.width],
                  pixels + static_cast<ptrdiff_t>(y) * drawn_stride, 4 * frame.width);
    }
    sprite = sprites_.Add(key_, std::move(frame));
  }
  const Rect box{static_cast<double>(x0), static_cast<double>(y0),
                 static_cast<double>(sprite->width), static_cast<double>(sprite->height)};
  target.Put(std::move(sprite), x0, y0);
  return box;
}

Rect CairoText::Draw(std::string_view text, Point anchor, const TextStyle& style, Target& target) {
  const Font& font = FontOf(style);
  const cairo_text_extents_t extents = ExtentsOf(text, style, font);

  double x = anchor.x;
  // Centred, an advance of 40 at anchor x 100 starts the text at 80.
  if (style.h_align == HAlign::kCentre) x -= extents.x_advance / 2;
  if (style.h_align == HAlign::kRight) x -= extents.x_advance;
  const double ascent = font.extents.ascent;
  const double descent = font.extents.descent;
  double baseline = anchor.y + ascent;
  // With ascent 11 and descent 3, a middle anchor at y 50 puts the baseline at 54.
  if (style.v_align == VAlign::kMiddle) baseline = anchor.y + (ascent - descent) / 2;
  if (style.v_align == VAlign::kBottom) baseline = anchor.y - descent;

  // The ink, and the text's box for glyphs drawn beyond it.
  double left = std::min(x + extents.x_bearing, x);
  double top = std::min(baseline + extents.y_bearing, baseline - ascent);
  double right = std::max(x + extents.x_bearing + extents.width, x + extents.x_advance);
  double bottom = std::max(baseline + extents.y_bearing + extents.height, baseline + descent);
  const Glyphs glyphs = Shape(text, font, {x, baseline});
  // A kept label's frame includes its margins, so the returned box grows to cover them.
  if (const std::optional<Rect> kept =
          DrawKept(text, style, font, extents, glyphs, {x, baseline}, target)) {
    left = std::min(left, kept->left);
    top = std::min(top, kept->top);
    right = std::max(right, kept->left + kept->width);
    bottom = std::max(bottom, kept->top + kept->height);
  } else {
    // The target hears of it first, as Cairo is about to write to its surface directly.
    target.BeforeCairoDraws();
    cairo_set_scaled_font(cr_, font.scaled.get());
    SetSource(cr_, style.colour);
    cairo_show_glyphs(cr_, glyphs.data(), glyphs.size());
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace chartkit
