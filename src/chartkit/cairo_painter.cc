/*
 * Draws through one Cairo context on an RGB24 image surface, scaled so that every coordinate, line
 * width and font size is given in layout pixels. Each shape sets its source colour before drawing.
 * Each text call first picks the regular or bold face made once in the constructor, then measures
 * or draws with it. DrawText turns the style's alignment into a pen position from the font's
 * ascent and descent.
 */
#include "chartkit/cairo_painter.h"

#include <stdexcept>
#include <string>

namespace chartkit {
namespace {

constexpr char kFontFamily[] = "DejaVu Sans";

FontFacePtr ToyFace(cairo_font_weight_t weight) {
  return FontFacePtr(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, weight));
}

// Cairo takes a text's length from its terminating zero.
std::string Terminated(std::string_view text) { return std::string(text); }

void ThrowOnError(cairo_t* cr) {
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("Cairo: ") + cairo_status_to_string(cairo_status(cr)));
  }
}

}  // namespace

CairoPainter::CairoPainter(int width, int height, int scale)
    : surface_(MakeImageSurface(CAIRO_FORMAT_RGB24, width * scale, height * scale)),
      cr_(cairo_create(surface_.get())),
      // Looking the face up by name for every label cost more than drawing it.
      regular_(ToyFace(CAIRO_FONT_WEIGHT_NORMAL)),
      bold_(ToyFace(CAIRO_FONT_WEIGHT_BOLD)) {
  if (scale < 1) throw std::runtime_error("a picture's scale is at least 1");
  ThrowOnError(cr_.get());
  // Scaling last makes every later coordinate a layout pixel: at scale 3, a rect from x 2 to 6
  // covers picture columns 6 to 17.
  cairo_scale(cr_.get(), scale, scale);
}

void CairoPainter::FillRect(const Rect& rect, Colour colour) {
  SetSource(cr_.get(), colour);
  cairo_rectangle(cr_.get(), rect.left, rect.top, rect.width, rect.height);
  cairo_fill(cr_.get());
}

void CairoPainter::StrokeLine(Point from, Point to, double line_width, Colour colour) {
  SetSource(cr_.get(), colour);
  cairo_set_line_width(cr_.get(), line_width);
  cairo_move_to(cr_.get(), from.x, from.y);
  cairo_line_to(cr_.get(), to.x, to.y);
  cairo_stroke(cr_.get());
}

void CairoPainter::UseFont(const TextStyle& style) {
  cairo_set_font_face(cr_.get(), style.bold ? bold_.get() : regular_.get());
  cairo_set_font_size(cr_.get(), style.size);
}

TextSize CairoPainter::MeasureText(std::string_view text, const TextStyle& style) {
  UseFont(style);
  cairo_font_extents_t font;
  cairo_font_extents(cr_.get(), &font);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_.get(), Terminated(text).c_str(), &extents);
  ThrowOnError(cr_.get());
  // The width is the pen's advance and the height the font's ascent plus descent, so every text in
  // one style measures the same height.
  return {extents.x_advance, font.ascent + font.descent};
}

void CairoPainter::DrawText(std::string_view text, Point anchor, const TextStyle& style) {
  UseFont(style);
  const std::string terminated = Terminated(text);
  cairo_font_extents_t font;
  cairo_font_extents(cr_.get(), &font);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_.get(), terminated.c_str(), &extents);
  double x = anchor.x;
  // With an x_advance of 40 and anchor x 100, centred text starts at 80 and right-aligned text at
  // 60.
  if (style.h_align == HAlign::kCentre) x -= extents.x_advance / 2;
  if (style.h_align == HAlign::kRight) x -= extents.x_advance;
  double baseline = anchor.y + font.ascent;
  // The font's box runs from ascent above the baseline to descent below it; with ascent 15,
  // descent 4 and anchor y 50, top puts the baseline at 65, middle at 55.5 (box centred on 50),
  // and bottom at 46.
  if (style.v_align == VAlign::kMiddle) baseline = anchor.y + (font.ascent - font.descent) / 2;
  if (style.v_align == VAlign::kBottom) baseline = anchor.y - font.descent;
  SetSource(cr_.get(), style.colour);
  cairo_move_to(cr_.get(), x, baseline);
  cairo_show_text(cr_.get(), terminated.c_str());
  ThrowOnError(cr_.get());
}

}  // namespace chartkit
