/*
 * Checks Table's HTML through a Page: escaping of the caption, column hints and cells, a row
 * header in the first cell, the data-head and kw-zero marks on body cells, and that setting equal
 * rows again gives no changed output.
 */
#include "web/table.h"

#include <gtest/gtest.h>

#include "web/page.h"

namespace {

TEST(Table, RendersEscapedRowsWithARowHeaderAndAnswersOnlyRealChanges) {
  web::Page page("P", "/");
  auto* table =
      page.AddNew<web::Table>("T", page.root(), "Bilanz <1>",
                              std::vector<web::Table::Column>{{"Tipp", ""}, {"6+SZ", "6 & SZ"}});
  page.RenderWhole();
  // The whole page was rendered first, so the new rows have to show up in RenderChanges.
  table->SetRows({{"1.", "<b>"}});
  const std::string html = page.RenderChanges();
  EXPECT_NE(html.find("<table class=\"kw-table\" id=\"T\""), std::string::npos) << html;
  EXPECT_NE(html.find("<caption>Bilanz &lt;1&gt;</caption>"), std::string::npos);
  EXPECT_NE(html.find("title=\"6 &amp; SZ\""), std::string::npos);
  EXPECT_NE(html.find("<tbody><tr><th scope=\"row\">1.</th><td data-head=\"6+SZ\">&lt;b&gt;</td>"
                      "</tr></tbody>"),
            std::string::npos);
  table->SetRows({{"1.", "<b>"}});
  // The same rows again leave the table unchanged, so its id is absent from the changes.
  EXPECT_EQ(page.RenderChanges().find("id=\"T\""), std::string::npos);
}

TEST(Table, CellsNameTheirColumnAndMarkACountOfNothing) {
  web::Page page("P", "/");
  auto* table = page.AddNew<web::Table>(
      "T", page.root(), "",
      std::vector<web::Table::Column>{{"Tipp", ""}, {"2er", ""}, {"3er", ""}, {"Beste", ""}});
  // Only the exact text "0" gets kw-zero; "10" and "–" do not.
  table->SetRows({{"1.", "0", "10", "–"}});
  const std::string html = page.RenderWhole();
  EXPECT_NE(html.find("<td data-head=\"2er\" class=\"kw-zero\">0</td>"
                      "<td data-head=\"3er\">10</td><td data-head=\"Beste\">–</td>"),
            std::string::npos)
      << html;
}

}  // namespace
