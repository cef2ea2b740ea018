// The painter of charts: Cairo draws every shape and text, in DejaVu Sans, on an opaque image
// whose pixels are `scale` times the layout's, so one drawing serves every pixel ratio.
#ifndef KUGELWERK_CHARTKIT_CAIRO_PAINTER_H_
#define KUGELWERK_CHARTKIT_CAIRO_PAINTER_H_

#include <cairo.h>

#include <string>
#include <string_view>

#include "chartkit/cairo_png.h"
#include "chartkit/painter.h"

namespace chartkit {

class CairoPainter final : public Painter {
 public:
  // A picture of `width` x `height` layout pixels, drawn at `scale` (at least 1) picture pixels
  // each. Throws std::runtime_error when Cairo cannot make it.
  CairoPainter(int width, int height, int scale = 1);

  void FillRect(const Rect& rect, Colour colour) override;
  void StrokeLine(Point from, Point to, double line_width, Colour colour) override;
  void DrawText(std::string_view text, Point anchor, const TextStyle& style) override;
  TextSize MeasureText(std::string_view text, const TextStyle& style) override;

  cairo_surface_t* surface() { return surface_.get(); }
  std::string EncodePng() { return chartkit::EncodePng(surface_.get()); }

 private:
  // Makes the style's font the current one; throws std::runtime_error for text that is not
  // UTF-8 once Cairo has tried it.
  void UseFont(const TextStyle& style);

  SurfacePtr surface_;
  ContextPtr cr_;
  FontFacePtr regular_;
  FontFacePtr bold_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_CAIRO_PAINTER_H_
