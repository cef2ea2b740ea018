#include "tips/tip_rows.h"

std::vector<TipTexts> TipsInGrid(const web::Grid& grid) {
  std::vector<TipTexts> tips(grid.RowCount());
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int place = 0; place < kTipNumbers; ++place) {
      tips[row][place] = grid.Cell(row, kFirstNumberColumn + place).text;
    }
  }
  return tips;
}

void ReplaceTipsInGrid(web::Grid& grid, const std::vector<TipTexts>& tips) {
  grid.SetRowCount(0);
  grid.SetRowCount(static_cast<int>(tips.size()));
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int place = 0; place < kTipNumbers; ++place) {
      grid.MutableCell(row, kFirstNumberColumn + place).text = tips[row][place];
    }
  }
}
