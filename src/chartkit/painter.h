// The drawing surface a chart sees. Charts draw only through this interface, so a test
// can record what a chart draws and a backend can put it into any picture format.
#ifndef KUGELWERK_CHARTKIT_PAINTER_H_
#define KUGELWERK_CHARTKIT_PAINTER_H_

#include <string_view>

#include "chartkit/colour.h"

namespace chartkit {

// Pixel coordinates: the origin is the top-left corner, y grows downwards.
struct Point {
  double x;
  double y;
};

struct Rect {
  double left;
  double top;
  double width;
  double height;
};

enum class HAlign { kLeft, kCentre, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

// Text is placed by an anchor point; the alignments say which edge of the text's box lies
// on the anchor. The box is the advance width by the font's height (ascent plus descent),
// so labels in one row share a baseline whatever their letters.
struct TextStyle {
  double size = 12;  // pixels
  Colour colour = kBlack;
  bool bold = false;
  HAlign h_align = HAlign::kLeft;
  VAlign v_align = VAlign::kTop;
};

struct TextSize {
  double width;
  double height;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void FillRect(const Rect& rect, Colour colour) = 0;
  virtual void StrokeLine(Point from, Point to, double line_width, Colour colour) = 0;
  // UTF-8 text.
  virtual void DrawText(std::string_view text, Point anchor, const TextStyle& style) = 0;
  virtual TextSize MeasureText(std::string_view text, const TextStyle& style) = 0;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_PAINTER_H_
