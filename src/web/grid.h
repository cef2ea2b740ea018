// A table of cells with a caption. Cells hold text (escaped) or HTML that the server
// composed itself, and carry their own background, font size, alignment and clickability.
#ifndef KUGELWERK_WEB_GRID_H_
#define KUGELWERK_WEB_GRID_H_

#include <string>
#include <vector>

#include "web/control.h"

namespace web {

struct GridCell {
  std::string text;
  bool raw_html = false;
  int background = -1;  // 0xRRGGBB, or -1 for the grid's own
  int font_size = 0;    // pixels, or 0 for the grid's own
  bool centred = false;
  bool clickable = false;
  // For those who cannot see the cell: the name of a clickable cell ("" takes its content),
  // and a word that tells what its colour means ("" for none).
  std::string label;
  std::string note;
};

// A column head: its short text, a longer explanation shown as its tooltip, and, for an
// abbreviation, the words a screen reader says in its place.
struct GridHead {
  std::string text;
  std::string hint;
  std::string spoken;
};

class Grid : public Control {
 public:
  Grid(Page& page, SharedText name, Control* parent, int columns);

  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);

  // Heads above the columns, in a <thead> of their own, so that rows still count from the
  // first row of the body. Set once by the layout.
  void SetColumnHeads(std::vector<GridHead> heads) { heads_ = std::move(heads); }
  // For a grid whose cells are nearly all centred: the table's class centres them, and only a
  // cell that is not centred says so, where each centred cell wrote its own style. The style
  // sheet holds the centring above every rule of the page, as a cell's own style did. Set once
  // by the layout.
  void CentreCellsByClass() { centred_by_class_ = true; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return columns_; }
  // New rows come empty; a shorter grid drops its last rows.
  void SetRowCount(int rows);
  void RemoveRow(int row);

  bool Contains(int row, int col) const {
    return row >= 0 && row < RowCount() && col >= 0 && col < columns_;
  }
  // Both require Contains(row, col).
  const GridCell& Cell(int row, int col) const { return rows_[row][col]; }
  GridCell& MutableCell(int row, int col);  // marks the grid changed

  void Dispatch(EventKind kind, const EventArgs& args) override;

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  void RenderHeads(std::string& out) const;
  std::string caption_;
  std::vector<GridHead> heads_;
  int columns_;
  bool centred_by_class_ = false;
  std::vector<std::vector<GridCell>> rows_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_GRID_H_
