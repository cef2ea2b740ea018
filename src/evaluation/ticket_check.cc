// The ticket check: one tip against the draw in Datum1 and Zahl, marked in one grid row.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "draws/additional_number.h"
#include "page/form2.h"
#include "page/tip_grid.h"
#include "rtl/whole_number.h"
#include "web/html.h"

namespace {

constexpr int kMarkFontSize = 12;

}  // namespace

void TIWForm2::Zettelcheck(const std::string& Edit1T, const std::string& Edit2T,
                           const std::string& Edit3T, const std::string& Edit4T,
                           const std::string& Edit5T, const std::string& Edit6T, int Row) {
  Gewinn = 0;
  Zusatz = false;
  std::array<std::optional<int32_t>, 6> tip;
  const std::array<const std::string*, 6> texts = {&Edit1T, &Edit2T, &Edit3T,
                                                   &Edit4T, &Edit5T, &Edit6T};
  for (int k = 0; k < 6; ++k) tip[k] = rtl::ParseWholeNumber(*texts[k]);
  // A candidate tested before the grid has rows is counted, not marked.
  const bool marks = IWGrid1->Contains(Row, kLabelColumn);

  // Pair by pair, in this order: a text that is no number ends the check right there, with
  // the hits so far kept. A row the picker left short of six numbers thus gets no edit icon.
  for (int i = 1; i <= 6; ++i) {
    for (int k = 0; k < 6; ++k) {
      if (!tip[k]) return;
      if (*tip[k] == Zahl[i]) {
        ++Gewinn;
        if (marks) ZelleBG(Row, k + 1, kHitColour);
      }
    }
  }
  if (HasAdditionalNumber(Datum1)) {
    for (const auto& number : tip) {
      if (*number == Zahl[7]) Zusatz = true;
    }
  }
  if (!marks) return;

  web::GridCell& label = IWGrid1->MutableCell(Row, kLabelColumn);
  label.text = std::to_string(Row + 1) + ".";
  label.label = KeepCellName(Row, label.background == static_cast<int>(kKeepMark));
  label.font_size = kMarkFontSize;
  label.clickable = true;
  label.centred = true;

  web::GridCell& icon = IWGrid1->MutableCell(Row, kEditIconColumn);
  icon.raw_html = true;
  icon.text = "<img src=\"" + web::EscapeHtml(PictureAddress("/images/edit.gif")) +
              "\" alt=\"Tipp " + std::to_string(Row + 1) + " bearbeiten\">";
  icon.font_size = kMarkFontSize;
  icon.clickable = true;
  icon.centred = true;

  int64_t cross_sum = 0;
  for (const auto& number : tip) cross_sum += *number;
  web::GridCell& sum = IWGrid1->MutableCell(Row, kCrossSumColumn);
  sum.text = std::to_string(cross_sum);
  sum.font_size = kMarkFontSize;
  // The cell-click binding the page starts with stays as it is: nothing to bind again.
}

void TIWForm2::ZelleBG(int row, int coll, unsigned BGC) {
  if (!IWGrid1->Contains(row, coll)) {
    throw std::out_of_range("Zelle " + std::to_string(row) + "/" + std::to_string(coll) +
                            " liegt außerhalb der Tippreihen");
  }
  web::GridCell& cell = IWGrid1->MutableCell(row, coll);
  cell.background = static_cast<int>(BGC);
  cell.note = BGC == kHitColour ? kHitNote : "";
  cell.centred = true;
}

// Column 0 keeps its colour: it carries the keep mark.
void TIWForm2::Farbezurueck() {
  for (int row = 0; row < IWGrid1->RowCount(); ++row) {
    for (int col = 1; col < IWGrid1->ColumnCount(); ++col) ZelleBG(row, col, RowColour(row));
  }
}
