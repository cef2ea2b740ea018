/*
 * Keeps rows of GridCell with a fixed column count and renders them as an HTML table. Each setter
 * calls MarkChanged only when something actually changes, except MutableCell, which always marks.
 * Dispatch passes a cell click to the base Control only for a clickable cell inside the grid.
 * RenderElement writes the caption, an optional head row, and each cell with just the style, class
 * and event attributes it needs.
 */
#include "web/grid.h"

#include "web/html.h"

namespace web {

Grid::Grid(Page& page, SharedText name, Control* parent, int columns)
    : Control(page, name, parent), columns_(columns) {}

void Grid::SetCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  MarkChanged();
}

void Grid::SetRowCount(int rows) {
  // Growing appends rows of columns_ default cells. A negative count, or the current count,
  // changes nothing.
  if (rows < 0 || rows == RowCount()) return;
  rows_.resize(rows, std::vector<GridCell>(columns_));
  MarkChanged();
}

void Grid::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  rows_.erase(rows_.begin() + row);
  MarkChanged();
}

GridCell& Grid::MutableCell(int row, int col) {
  // Marked before the cell is handed out, because edits made through the reference cannot be seen
  // here.
  MarkChanged();
  return rows_[row][col];
}

// Only clickable cells inside the grid are clicks; anything else a browser sends is dropped.
void Grid::Dispatch(EventKind kind, const EventArgs& args) {
  // Contains is tested first because Cell indexes without checking.
  if (kind == EventKind::kCellClick &&
      !(Contains(args.row, args.col) && Cell(args.row, args.col).clickable)) {
    return;
  }
  Control::Dispatch(kind, args);
}

void Grid::RenderElement(std::string& out, const std::string& attrs) const {
  out += centred_by_class_ ? "<table class=\"kw-grid kw-centred\"" : "<table class=\"kw-grid\"";
  out += attrs;
  out += "><caption>";
  AppendEscapedHtml(out, caption_);
  out += "</caption>";
  RenderHeads(out);
  out += "<tbody>";
  // The same for every clickable cell; none without a binding.
  const std::string click = EventAttributes(EventKind::kCellClick);
  for (int r = 0; r < RowCount(); ++r) {
    out += "<tr>";
    for (int c = 0; c < columns_; ++c) {
      const GridCell& cell = rows_[r][c];
      const bool centre_by_style = cell.centred && !centred_by_class_;
      out += "<td";
      // A style attribute appears only when a cell needs one. The test's centred cell with
      // background 0xE6E6FA gets style="background-color:#E6E6FA;text-align:center;", or only the
      // colour once the class centres.
      if (cell.background >= 0 || cell.font_size > 0 || centre_by_style) {
        out += " style=\"";
        if (cell.background >= 0) {
          out += "background-color:";
          AppendHexColour(out, static_cast<unsigned>(cell.background));
          out += ';';
        }
        if (cell.font_size > 0) {
          out += "font-size:";
          out += std::to_string(cell.font_size);
          out += "px;";
        }
        if (centre_by_style) out += "text-align:center;";
        out += '"';
      }
      // The note is shown to screen readers by the style sheet, so the cell's text stays
      // what the page protocol reads.
      if (!cell.note.empty()) {
        out += " data-kw-note=\"";
        AppendEscapedHtml(out, cell.note);
        out += '"';
      }
      // A clickable cell is rendered as a button only when the grid has a click binding; otherwise
      // click is empty.
      const bool button = !click.empty() && cell.clickable;
      const bool uncentred = centred_by_class_ && !cell.centred;
      if (button || uncentred) {
        out += " class=\"";
        // Both flags give "kw-clickable kw-uncentred", a button alone gives "kw-clickable", and
        // uncentred alone gives "kw-uncentred".
        out += !uncentred ? "kw-clickable" : button ? "kw-clickable kw-uncentred" : "kw-uncentred";
        out += '"';
      }
      if (button) {
        out += click;
        // The cell's row and column are written beside the click attributes, matching the row and
        // col that Dispatch checks.
        out += " data-row=\"";
        out += std::to_string(r);
        out += "\" data-col=\"";
        out += std::to_string(c);
        out += '"';
      }
      out += '>';
      // A clickable cell holds a button, so that keyboards reach it and the table keeps
      // its cells.
      if (button) {
        out += "<span class=\"kw-cellbutton\" role=\"button\" tabindex=\"0\"";
        if (!cell.label.empty()) {
          out += " aria-label=\"";
          AppendEscapedHtml(out, cell.label);
          out += '"';
        }
        out += '>';
      }
      // raw_html text is appended unescaped; any other text goes through AppendEscapedHtml.
      if (cell.raw_html) {
        out += cell.text;
      } else {
        AppendEscapedHtml(out, cell.text);
      }
      if (button) out += "</span>";
      out += "</td>";
    }
    out += "</tr>";
  }
  out += "</tbody></table>";
}

void Grid::RenderHeads(std::string& out) const {
  if (heads_.empty()) return;
  out += "<thead><tr>";
  for (const GridHead& head : heads_) {
    out += "<th scope=\"col\"";
    if (!head.hint.empty()) out += " title=\"" + EscapeHtml(head.hint) + "\"";
    out += '>';
    // With a spoken form, the visible text is hidden from screen readers and the spoken words go
    // in a kw-sr span instead.
    if (head.spoken.empty()) {
      out += EscapeHtml(head.text);
    } else {
      out += "<span aria-hidden=\"true\">" + EscapeHtml(head.text) +
             "</span><span class=\"kw-sr\">" + EscapeHtml(head.spoken) + "</span>";
    }
    out += "</th>";
  }
  out += "</tr></thead>";
}

}  // namespace web
