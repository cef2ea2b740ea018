// Opaque pictures of few colours (charts: a handful of plain colours and the shades of their
// anti-aliased text and edges) as palette PNGs: one byte a pixel instead of three, and a
// smaller file. The image data is compressed in the pass that reads the pixels, from what a
// chart's rows are like (most repeat the row above, the others mostly in part), which takes
// a fraction of what a general compressor needs to find the same repeats.
#ifndef KUGELWERK_CHARTKIT_INDEXED_PNG_H_
#define KUGELWERK_CHARTKIT_INDEXED_PNG_H_

#include <cairo.h>

#include <optional>
#include <string>

#include "chartkit/picture_rows.h"
#include "chartkit/row_changes.h"

namespace chartkit {

// The pixels of an RGB24 surface as a PNG with a palette: with their exact colours when the
// picture has at most 256, otherwise with each channel rounded to a multiple of 4 (255 stays
// 255), which no eye tells apart, when that leaves at most 256. Nullopt when even that leaves
// more (a photograph, a gradient) or the surface is not RGB24. With `changes` (of the
// surface's size, else std::invalid_argument), only the pixels they name are compared with
// the row above; when they are right, the picture is the same as without them.
std::optional<std::string> EncodeIndexedPng(cairo_surface_t* surface,
                                            const RowChanges* changes = nullptr);
// The same for a picture's rows, whatever keeps them.
std::optional<std::string> EncodeIndexedPng(PictureRows& rows, const RowChanges* changes = nullptr);

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_INDEXED_PNG_H_
