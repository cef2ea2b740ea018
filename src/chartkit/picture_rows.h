// The rows of an opaque picture as the PNG encoder reads them: from the top, each row with
// the one above it. A picture that lives in an image surface hands out its rows; a picture
// kept as the pieces drawn on it builds each row when asked, and only where it changes.
#ifndef KUGELWERK_CHARTKIT_PICTURE_ROWS_H_
#define KUGELWERK_CHARTKIT_PICTURE_ROWS_H_

#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace chartkit {

// Pixels are 32-bit words as Cairo keeps RGB24: red, green and blue in the low three bytes,
// the top byte unused.
struct RowAndAbove {
  const uint32_t* row;
  const uint32_t* above;  // nullptr for the first row
};

class PictureRows {
 public:
  virtual ~PictureRows() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // Row y and row y - 1, valid until the next call; asked for y = 0, 1, 2, ... in turn.
  virtual RowAndAbove Rows(int y) = 0;
};

// The rows of an RGB24 image surface, which must outlive this object and not change while it
// is read.
class SurfaceRows final : public PictureRows {
 public:
  explicit SurfaceRows(cairo_surface_t* surface);

  int width() const override { return width_; }
  int height() const override { return height_; }
  RowAndAbove Rows(int y) override;

 private:
  const unsigned char* data_;
  ptrdiff_t stride_;
  int width_;
  int height_;
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_PICTURE_ROWS_H_
