#include "web/table.h"

#include "web/html.h"

namespace web {

Table::Table(Page& page, SharedText name, Control* parent, SharedText caption,
             std::vector<Column> columns)
    : Control(page, name, parent), caption_(caption), columns_(std::move(columns)) {}

void Table::SetRows(std::vector<Row> rows) {
  if (rows == rows_) return;
  rows_ = std::move(rows);
  MarkChanged();
}

void Table::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<table class=\"kw-table\"";
  out += attrs;
  out += "><caption>" + EscapeHtml(caption_.str()) + "</caption><thead><tr>";
  for (const Column& column : columns_) {
    out += "<th scope=\"col\"";
    if (!column.full.empty()) {
      const std::string full = EscapeHtml(column.full.str());
      out += " title=\"" + full + "\" aria-label=\"" + full + "\"";
    }
    out += '>' + EscapeHtml(column.title.str()) + "</th>";
  }
  out += "</tr></thead><tbody>";
  for (const Row& row : rows_) {
    out += "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c == 0) {
        out += "<th scope=\"row\">";
      } else {
        // Each cell names its column and marks a count of nothing, so that a narrow screen
        // can show a row as a card of its non-zero results.
        out += "<td";
        if (c < columns_.size())
          out += " data-head=\"" + EscapeHtml(columns_[c].title.str()) + "\"";
        if (row[c] == "0") out += " class=\"kw-zero\"";
        out += '>';
      }
      out += EscapeHtml(row[c]);
      out += c == 0 ? "</th>" : "</td>";
    }
    out += "</tr>";
  }
  out += "</tbody></table>";
}

}  // namespace web
