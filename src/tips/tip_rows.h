// The tip grid as the store of the tips: what the cookies and the shop hand-over read from
// it, and what a restore puts into it.
#ifndef KUGELWERK_TIPS_TIP_ROWS_H_
#define KUGELWERK_TIPS_TIP_ROWS_H_

#include <array>
#include <string>
#include <vector>

#include "page/tip_grid.h"
#include "web/grid.h"

// The texts of a row's number cells (grid columns 1 to 6), as they stand.
using TipTexts = std::array<std::string, kTipNumbers>;

// Requires 0 <= row < grid.RowCount().
TipTexts TipInRow(const web::Grid& grid, int row);
std::vector<TipTexts> TipsInGrid(const web::Grid& grid);

// Drops every row (with its marks and check results) and writes `tips` into fresh rows.
void ReplaceTipsInGrid(web::Grid& grid, const std::vector<TipTexts>& tips);

#endif  // KUGELWERK_TIPS_TIP_ROWS_H_
