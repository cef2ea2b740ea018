#include "web/grid.h"

#include <gtest/gtest.h>

#include <string>

#include "web/page.h"

namespace web {
namespace {

class GridPage : public Page {
 public:
  GridPage() : Page("Root", "/App/") { grid = AddNew<Grid>("Tips", root(), 2); }
  Grid* grid;
};

std::string Rendered(const Grid& grid) {
  std::string out;
  grid.Render(out, false);
  return out;
}

// A grid whose cells are nearly all centred says so once, in its class; the colour stays the
// cell's own style, and only a cell that is not centred carries a word of its own.
TEST(Grid, CentredByClassLeavesTheCellsOnlyTheirColour) {
  for (const bool by_class : {false, true}) {
    SCOPED_TRACE(by_class);
    GridPage page;
    if (by_class) page.grid->CentreCellsByClass();
    page.grid->SetRowCount(1);
    GridCell& centred = page.grid->MutableCell(0, 0);
    centred.background = 0xE6E6FA;
    centred.centred = true;
    page.grid->MutableCell(0, 1).text = "7";
    const std::string html = Rendered(*page.grid);
    if (by_class) {
      EXPECT_NE(html.find("class=\"kw-grid kw-centred\""), std::string::npos) << html;
      EXPECT_NE(html.find("<td style=\"background-color:#E6E6FA;\"></td>"), std::string::npos)
          << html;
      EXPECT_NE(html.find("<td class=\"kw-uncentred\">7</td>"), std::string::npos) << html;
    } else {
      EXPECT_NE(html.find("<td style=\"background-color:#E6E6FA;text-align:center;\"></td>"),
                std::string::npos)
          << html;
      EXPECT_NE(html.find("<td>7</td>"), std::string::npos) << html;
    }
  }
}

}  // namespace
}  // namespace web
