#include "chartkit/picture_rows.h"

namespace chartkit {

SurfaceRows::SurfaceRows(cairo_surface_t* surface)
    : data_(cairo_image_surface_get_data(surface)),
      stride_(cairo_image_surface_get_stride(surface)),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {
  cairo_surface_flush(surface);
}

RowAndAbove SurfaceRows::Rows(int y) {
  // Cairo's rows are aligned to 4 bytes, so they are arrays of words.
  auto row = [&](int at) {
    return reinterpret_cast<const uint32_t*>(data_ + static_cast<ptrdiff_t>(at) * stride_);
  };
  return {row(y), y > 0 ? row(y - 1) : nullptr};
}

}  // namespace chartkit
