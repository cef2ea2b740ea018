/*
 * Copies tip texts between grid rows and TipTexts arrays, reading six cells from
 * kFirstNumberColumn on; a replace sets the row count from the list before filling.
 */
#include "tips/tip_rows.h"

TipTexts TipInRow(const web::Grid& grid, int row) {
  TipTexts tip;
  for (int place = 0; place < kTipNumbers; ++place) {
    tip[place] = grid.Cell(row, kFirstNumberColumn + place).text;
  }
  return tip;
}

std::vector<TipTexts> TipsInGrid(const web::Grid& grid) {
  std::vector<TipTexts> tips;
  for (int row = 0; row < grid.RowCount(); ++row) tips.push_back(TipInRow(grid, row));
  return tips;
}

void ReplaceTipsInGrid(web::Grid& grid, const std::vector<TipTexts>& tips) {
  grid.SetRowCount(0);
  grid.SetRowCount(static_cast<int>(tips.size()));
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int place = 0; place < kTipNumbers; ++place) {
      // tips[row] exists for each row, because the row count was just set from tips.size().
      grid.MutableCell(row, kFirstNumberColumn + place).text = tips[row][place];
    }
  }
}
