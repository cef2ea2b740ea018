// The tips to take along: the grid's tips as a play slip to copy onto the Normalschein, and
// as CSV for the player's own tools. Both are made when the player follows the link, from
// the grid as it stands.
#include <vector>

#include "page/form2.h"
#include "page/tip_grid.h"
#include "rtl/day_count.h"
#include "rtl/whole_number.h"
#include "tips/play_slip.h"
#include "tips/tip_csv.h"
#include "tips/tip_rows.h"

namespace {

// The row's six distinct numbers from 1 to 49, or nullopt for a row that holds no such tip.
std::optional<SixNumbers> SlipNumbers(const TipTexts& texts) {
  SixNumbers numbers;
  for (int place = 0; place < kTipNumbers; ++place) {
    const auto number = rtl::ParseWholeNumber(texts[place]);
    if (!number) return std::nullopt;
    numbers[place] = *number;
  }
  if (!IsRegular(numbers)) return std::nullopt;
  return numbers;
}

}  // namespace

web::DownloadFile TIWForm2::Spielschein() {
  std::vector<SlipTip> tips;
  for (int row = 0; row < IWGrid1->RowCount(); ++row) {
    // A row that is no tip keeps its number free, so the slip's numbers match the grid's.
    if (auto numbers = SlipNumbers(TipInRow(*IWGrid1, row))) tips.push_back({row + 1, *numbers});
  }
  return {"application/pdf", PlaySlipPdf(tips, rtl::Today())};
}

web::DownloadFile TIWForm2::TippsAlsCsv() {
  std::vector<TipCsvRow> rows;
  for (int row = 0; row < IWGrid1->RowCount(); ++row) {
    rows.push_back({TipInRow(*IWGrid1, row),
                    IWGrid1->Cell(row, kLabelColumn).background == static_cast<int>(kKeepMark)});
  }
  return {"text/csv; charset=utf-8", TipsCsv(rows)};
}
