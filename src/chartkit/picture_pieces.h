// A picture kept as the opaque pieces drawn on it, in order: rectangles of one colour and
// labels as Cairo drew them (text_sprites.h). A chart is a ground, some hundred bars and lines
// and some dozens of labels; its 2 MB of pixels are mostly rows that repeat the row above.
// Kept as pieces, the picture costs little to draw, and the PNG encoder gets only the rows
// that change, each built from the pieces in the columns where it changes (row_changes.h).
//
// The first piece covers the whole picture, so every pixel has a piece.
#ifndef KUGELWERK_CHARTKIT_PICTURE_PIECES_H_
#define KUGELWERK_CHARTKIT_PICTURE_PIECES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "chartkit/picture_rows.h"
#include "chartkit/row_changes.h"
#include "chartkit/text_sprites.h"

namespace chartkit {

class PicturePieces {
 public:
  PicturePieces(int width, int height);

  // Starts a picture of one colour (an RGB24 word).
  void Start(uint32_t ground);
  // Columns [left, right) of rows [top, bottom), within the picture.
  void AddRect(int left, int top, int right, int bottom, uint32_t colour);
  // A label with its top-left pixel at (left, top); it lies within the picture.
  void AddLabel(std::shared_ptr<const TextSprite> label, int left, int top);

  // The colour of columns [left, right) of rows [top, bottom) when a rectangle covers them
  // all and the pieces drawn after it leave its colour there; nullopt when that is not so,
  // though they may still be of one colour.
  std::optional<uint32_t> GroundUnder(int left, int top, int right, int bottom) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Piece {
    int left;
    int top;
    int right;
    int bottom;
    uint32_t colour;          // of a rectangle
    const TextSprite* label;  // or the label's pixels
  };
  // The pieces that reach into each band of kBandWidth columns, in the order drawn, so that
  // a row's few changed columns look only at the pieces there.
  static constexpr int kBandWidth = 256;

  void Add(const Piece& piece);

  friend class PieceRows;

  int width_;
  int height_;
  std::vector<Piece> pieces_;
  std::vector<std::shared_ptr<const TextSprite>> labels_;
  std::vector<std::vector<uint32_t>> bands_;
  mutable std::vector<uint32_t> found_;  // GroundUnder's, kept for its memory
};

// The rows of the pieces, with `changes` telling where each row may differ from the row
// above; both must outlive this object and agree with each other, and neither change while
// it is read.
class PieceRows final : public PictureRows {
 public:
  PieceRows(const PicturePieces& pieces, const RowChanges& changes);

  int width() const override { return pieces_.width(); }
  int height() const override { return pieces_.height(); }
  RowAndAbove Rows(int y) override;

 private:
  // The pieces of a band that cover the row being built, from those in order of their top
  // rows: rows are built from the top down.
  struct Band {
    std::vector<uint32_t> by_top;
    size_t next = 0;                 // the first of by_top not yet reached
    std::vector<uint32_t> covering;  // in the order drawn
  };

  // Columns [begin, end) of row y into `row`; y grows from call to call.
  void Build(int y, int begin, int end, uint32_t* row);

  const PicturePieces& pieces_;
  const RowChanges& changes_;
  std::vector<Band> bands_;
  // The last row asked for, and the row before it where they differ: two rows, so that
  // a row equal to the one above costs nothing.
  std::vector<uint32_t> last_;
  std::vector<uint32_t> before_;
  std::vector<RowChanges::Span> differ_;  // where before_ differs from last_
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_PICTURE_PIECES_H_
