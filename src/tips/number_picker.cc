// Clicks into the tip grid: the keep mark in the label cell, and the number picker that
// the edit icon opens for its row.
#include <algorithm>
#include <optional>
#include <string>

#include "page/form2.h"
#include "page/tip_grid.h"
#include "rtl/whole_number.h"
#include "tips/tip_rows.h"

namespace {

constexpr int kHighestNumber = 49;
// A label whose keep mark is taken off turns lavender, whatever its row.
constexpr unsigned kNoKeepMark = 0xE6E6FA;
// Darker than the designed #008000, which is too faint on the picker's light blue.
constexpr unsigned kTickedGreen = 0x006400;
constexpr char kTipChangedAlert[] =
    "Der Tipp wurde geändert, während die Zahlenauswahl offen war. Die Auswahl wurde nicht "
    "übernommen.";
constexpr unsigned kBlack = 0x000000;

// The picker box a cell text names. Only a tampered cookie puts a text into the grid
// that names none.
std::optional<int> PickerNumber(const std::string& text) {
  const std::optional<int32_t> number = rtl::ParseWholeNumber(text);
  if (!number || *number < 1 || *number > kHighestNumber) return std::nullopt;
  return *number;
}

}  // namespace

void TIWForm2::IWGrid1CellClick(web::Control*, int row, int col) {
  if (!IWGrid1->Contains(row, col)) return;
  if (col == kLabelColumn) {
    web::GridCell& label = IWGrid1->MutableCell(row, col);
    const bool keep = label.background != static_cast<int>(kKeepMark);
    label.background = static_cast<int>(keep ? kKeepMark : kNoKeepMark);
    label.label = KeepCellName(row, keep);
    return;
  }
  if (col != kEditIconColumn) return;

  IWFrame31->SetVisible(true);
  IWFrameRegion->SetVisible(true);
  Zeile = row;
  Mintipp = kTipNumbers;
  MaxTipp = kTipNumbers;
  for (web::CheckBox* box : IWCheckBox) {
    box->SetChecked(false);
    box->SetCaptionColour(kBlack);
  }
  picker_numbers = TipInRow(*IWGrid1, row);
  for (int place = 0; place < kTipNumbers; ++place) {
    const auto number = PickerNumber(IWGrid1->Cell(row, kFirstNumberColumn + place).text);
    if (!number) continue;
    IWCheckBox[*number]->SetChecked(true);
    IWCheckBox[*number]->SetCaptionColour(kTickedGreen);
  }
}

void TIWForm2::IWFrame31OKClick(web::Control*) {
  const int ticked =
      static_cast<int>(std::count_if(IWCheckBox.begin(), IWCheckBox.end(),
                                     [](const web::CheckBox* box) { return box->checked(); }));
  if (ticked < MaxTipp) {
    Alert("Es müssen noch " + std::to_string(MaxTipp - ticked) + " Zahlen markiert werden");
    return;
  }
  if (ticked > MaxTipp) {
    Alert("Es sind " + std::to_string(ticked - MaxTipp) + " Zahlen zu viel markiert");
    return;
  }
  IWFrame31->SetVisible(false);
  IWFrameRegion->SetVisible(false);
  // A generation run (from another window of the session, or before the page locked the
  // controls behind the picker) may have put another tip into the row or removed it: the
  // picked numbers belong to the tip the picker showed, so they replace nothing else.
  if (!IWGrid1->Contains(Zeile, kFirstNumberColumn + MaxTipp - 1) ||
      TipInRow(*IWGrid1, Zeile) != picker_numbers) {
    Alert(kTipChangedAlert);
    return;
  }
  int placed = 0;
  for (int number = 1; number <= kHighestNumber && placed < MaxTipp; ++number) {
    if (!IWCheckBox[number]->checked()) continue;
    IWGrid1->MutableCell(Zeile, kFirstNumberColumn + placed).text = std::to_string(number);
    ++placed;
  }
  Komplettcheck();
}

void TIWForm2::IWFrame31AbbruchClick(web::Control*) {
  IWFrame31->SetVisible(false);
  IWFrameRegion->SetVisible(false);
}
