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
      out += c == 0 ? "<th scope=\"row\">" : "<td>";
      out += EscapeHtml(row[c]);
      out += c == 0 ? "</th>" : "</td>";
    }
    out += "</tr>";
  }
  out += "</tbody></table>";
}

}  // namespace web
