// A table of text for reading, not for clicking: a caption, a head row of column titles and
// body rows whose first cell names the row (a row header, so that screen readers announce it
// with every cell). Body cells carry their column's title (data-head) and a count of 0 the
// class kw-zero, for layouts that show a row as a card.
#ifndef KUGELWERK_WEB_TABLE_H_
#define KUGELWERK_WEB_TABLE_H_

#include <string>
#include <vector>

#include "web/control.h"

namespace web {

class Table : public Control {
 public:
  struct Column {
    SharedText title;  // shown in the head cell
    SharedText full;   // its long form for hints and screen readers; empty: the title
  };

  Table(Page& page, SharedText name, Control* parent, SharedText caption,
        std::vector<Column> columns);

  using Row = std::vector<std::string>;  // one text a column; the first names the row
  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<Column>& columns() const { return columns_; }
  // Marks the table changed only when the rows differ from those shown.
  void SetRows(std::vector<Row> rows);

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  SharedText caption_;
  std::vector<Column> columns_;
  std::vector<Row> rows_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_TABLE_H_
