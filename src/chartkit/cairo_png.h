// The Cairo backend of the painter and the PNG encoding of Cairo image surfaces.
#ifndef KUGELWERK_CHARTKIT_CAIRO_PNG_H_
#define KUGELWERK_CHARTKIT_CAIRO_PNG_H_

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/cairo_text.h"
#include "chartkit/painter.h"
#include "chartkit/picture_pieces.h"
#include "chartkit/row_changes.h"

namespace chartkit {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Makes `colour` the source of `cr`.
void SetSource(cairo_t* cr, Colour colour);

// A new image surface; throws std::runtime_error when Cairo cannot make it.
SurfacePtr MakeImageSurface(cairo_format_t format, int width, int height);

// The surface's pixels as a PNG file in memory: for CAIRO_FORMAT_RGB24 with a palette where
// its colours allow (indexed_png.h), else RGB; RGBA (not premultiplied) for
// CAIRO_FORMAT_ARGB32; other formats are rejected. RGB and RGBA rows are filtered with UP
// and deflated at level 6, which is twice as fast as Cairo's own writer for much the same
// size. Throws std::runtime_error on failure.
std::string EncodePng(cairo_surface_t* surface);

// The pixels of an ARGB32 surface as 8-bit RGBA, row by row, with straight (not
// premultiplied) colour. Throws std::runtime_error for other formats.
std::vector<unsigned char> StraightRgba(cairo_surface_t* surface);

// Paints with Cairo on an opaque image of its own, in DejaVu Sans. Rectangles and straight
// lines with whole-pixel edges (a chart's ground, bars, grid and axes) and labels on a ground
// of one colour are kept as pieces (picture_pieces.h) from a ground that covers the whole
// picture on: the PNG encoding builds only the rows that change from them, which gives
// Cairo's pixels at a fraction of its cost. The first shape Cairo must draw itself draws the
// pieces into the image, and the picture goes on there. It keeps track of which pixels may
// differ from those above (row_changes.h), so its PNG encoding reads no more of the picture
// than that; draw on its surface only through the painter.
class CairoPainter final : public Painter, private CairoText::Target {
 public:
  CairoPainter(int width, int height);

  void FillRect(const Rect& rect, Colour colour) override;
  void StrokeLine(Point from, Point to, double line_width, Colour colour) override;
  void DrawText(std::string_view text, Point anchor, const TextStyle& style) override;
  TextSize MeasureText(std::string_view text, const TextStyle& style) override;

  std::string EncodePng();
  // The picture in the image; draws its pieces there first.
  cairo_surface_t* surface();

 private:
  // Fills [left, right) x [top, bottom) when all four are whole numbers; false otherwise.
  bool FillSharp(double left, double top, double right, double bottom, Colour colour);
  // Something Cairo drew within the box, which is widened to whole pixels around it.
  void AddDrawn(double left, double top, double right, double bottom);
  // Draws the kept pieces into the image, where the picture goes on.
  void DrawPieces();

  std::optional<uint32_t> GroundUnder(int left, int top, int right, int bottom) override;
  void Put(std::shared_ptr<const TextSprite> label, int left, int top) override;
  void BeforeCairoDraws() override { DrawPieces(); }

  SurfacePtr surface_;
  ContextPtr cr_;
  RowChanges changes_;
  PicturePieces pieces_;
  bool in_pieces_ = false;  // whether the picture is the pieces, else the image
  std::vector<uint32_t> fill_line_;
  CairoText text_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_CAIRO_PNG_H_
