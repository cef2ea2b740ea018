// Clicks into the tip grid: the keep mark in the label cell, and the number picker that
// the edit icon opens for its row.
#include <algorithm>
#include <optional>
#include <string>

#include "page/form2.h"
#include "rtl/whole_number.h"
#include "tips/tip_rows.h"

namespace {

constexpr int kHighestNumber = 49;
// A label whose keep mark is taken off turns lavender, whatever its row.
constexpr unsigned kNoKeepMark = 0xE6E6FA;
constexpr unsigned kTickedGreen = 0x008000;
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
    label.background =
        static_cast<int>(label.background == static_cast<int>(kKeepMark) ? kNoKeepMark : kKeepMark);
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
  // A generation run may have rebuilt the grid while the picker was open.
  if (!IWGrid1->Contains(Zeile, kFirstNumberColumn + MaxTipp - 1)) return;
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
