// Cairo image surfaces: making them, and writing their pixels as PNG files through libpng.
#ifndef KUGELWERK_CHARTKIT_CAIRO_PNG_H_
#define KUGELWERK_CHARTKIT_CAIRO_PNG_H_

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "chartkit/colour.h"

namespace chartkit {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct FontFaceDeleter {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, FontFaceDeleter>;

// Makes `colour` the source of `cr`.
void SetSource(cairo_t* cr, Colour colour);

// A new image surface; throws std::runtime_error when Cairo cannot make it.
SurfacePtr MakeImageSurface(cairo_format_t format, int width, int height);

// The surface's pixels as a PNG file in memory. A CAIRO_FORMAT_RGB24 surface of few colours
// (a chart: a handful of plain colours and the shades of its anti-aliased text) becomes a
// palette PNG, one byte a pixel instead of three and a smaller file: with its exact colours
// when it has at most 256, otherwise with each channel rounded to a multiple of 4 (255 stays
// 255), which no eye tells apart, when that leaves at most 256. Other RGB24 surfaces become
// RGB, CAIRO_FORMAT_ARGB32 ones RGBA (not premultiplied); other formats are
// rejected. Rows are filtered with Up, which turns a chart's many repeated rows into zeros.
// Throws std::runtime_error on failure.
std::string EncodePng(cairo_surface_t* surface);

// The pixels of an ARGB32 surface as 8-bit RGBA, row by row, with straight (not
// premultiplied) colour. Throws std::runtime_error for other formats.
std::vector<unsigned char> StraightRgba(cairo_surface_t* surface);

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_CAIRO_PNG_H_
