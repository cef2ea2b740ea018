// Which pixels of each row of a picture may differ from the pixel above them, as known to
// whoever drew the picture. A chart is mostly rows that repeat the row above, or repeat it
// but for a few columns; the PNG encoder then reads only those columns instead of comparing
// every row with the one above (indexed_png.h).
//
// The rule behind it: a pixel can only differ from the one above when some shape drawn so far
// covers the two differently. An opaque rectangle with whole-pixel edges covers the rows it
// spans alike, so it can only make its top row, and the row below its bottom row, differ;
// anything else (text, a slanted or blurred edge) is taken to change every row it touches.
#ifndef KUGELWERK_CHARTKIT_ROW_CHANGES_H_
#define KUGELWERK_CHARTKIT_ROW_CHANGES_H_

#include <array>
#include <span>
#include <vector>

namespace chartkit {

class RowChanges {
 public:
  // Columns [begin, end) of a row; empty when begin == end.
  struct Span {
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
  };

  // A picture of one colour: no row differs from the one above.
  RowChanges(int width, int height);

  // The whole picture was covered by one opaque colour: no row differs any more.
  void Clear();
  // An opaque rectangle with whole-pixel edges, columns [left, right) of rows [top, bottom).
  void AddSharpRect(int left, int top, int right, int bottom);
  // Anything drawn within columns [left, right) of rows [top, bottom).
  void AddArea(int left, int top, int right, int bottom);

  // The columns of row `y` that may differ from row y - 1 (row 0 has no row above: all of it),
  // in up to kMaxSpans spans, from the left, apart: a bar's top and a label far from it are
  // two.
  std::span<const Span> ChangedSpans(int y) const;

  int width() const { return width_; }
  int height() const { return static_cast<int>(rows_.size()); }

  static constexpr int kMaxSpans = 4;

 private:
  // Spans closer than this are one: a few columns more cost less than a span more.
  static constexpr int kJoin = 16;

  struct Row {
    std::array<Span, kMaxSpans> spans;
    int count = 0;
  };

  void Mark(int y, int left, int right);

  int width_;
  std::vector<Row> rows_;
  Span all_;  // row 0's
};

}  // namespace chartkit

#endif  // KUGELWERK_CHARTKIT_ROW_CHANGES_H_
