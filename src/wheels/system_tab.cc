// The tab "Systeme": a wheel over the player's chosen numbers, proven over every m-subset
// before its guarantee is stated.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "page/form2.h"
#include "page/tip_grid.h"
#include "tips/tip_rows.h"
#include "wheels/wheel_builder.h"
#include "wheels/wheel_report.h"
#include "wheels/wheel_request.h"

namespace {

// The numbers as the edit shows them.
std::string NumberListText(const std::vector<int>& numbers) {
  // Joins with ", " and no trailing separator, e.g. {3, 7, 19} gives "3, 7, 19"; an empty list
  // gives an empty string.
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

// The tips over the chosen numbers, each ascending, in ascending order.
std::vector<std::array<int, 6>> TipsOver(const wheels::Wheel& wheel,
                                         const std::vector<int>& numbers) {
  std::vector<std::array<int, 6>> tips;
  for (wheels::PointMask tip : wheel.tips) {
    std::array<int, 6> numbers_of_tip{};
    const std::vector<int> points = wheels::PointsOf(tip);
    // Point p stands for numbers[p]; PointsOf yields points ascending, so each tip follows the
    // order of numbers. A tip of fewer than six points leaves zeros at its end.
    for (size_t i = 0; i < points.size() && i < 6; ++i) numbers_of_tip[i] = numbers[points[i]];
    tips.push_back(numbers_of_tip);
  }
  // Arrays compare element by element, so the rows come out in lexicographic order whatever the
  // wheel's own order was.
  std::sort(tips.begin(), tips.end());
  return tips;
}

// One table row per WinTable entry: the drawn count, then the least and the most hits, each with
// how many draws give it out of row.draws.
std::vector<web::Table::Row> WinRows(const wheels::Wheel& wheel) {
  std::vector<web::Table::Row> rows;
  for (const wheels::WinRow& row : wheels::WinTable(wheel)) {
    const std::string of = " von " + wheels::GroupedNumber(row.draws);
    rows.push_back({std::to_string(row.drawn), std::to_string(row.least) + " Richtige",
                    wheels::GroupedNumber(row.least_count) + of,
                    std::to_string(row.most) + " Richtige",
                    wheels::GroupedNumber(row.most_count) + of});
  }
  return rows;
}

}  // namespace

// Text that does not parse leaves the boxes as they were; otherwise exactly the listed numbers
// from 1 to 49 end up checked.
void TIWForm2::SystemZahlenAsyncChange(web::Control*) {
  const auto numbers = wheels::ParseNumberList(SystemZahlen->text());
  if (!numbers) return;
  for (int n = 1; n <= 49; ++n) {
    SystemZahl[n]->SetChecked(std::find(numbers->begin(), numbers->end(), n) != numbers->end());
  }
}

// The reverse of the text edit: the list is rebuilt from the checked boxes, so it comes out
// ascending.
void TIWForm2::SystemZahlAsyncChange(web::Control*) {
  std::vector<int> numbers;
  for (int n = 1; n <= 49; ++n) {
    if (SystemZahl[n]->checked()) numbers.push_back(n);
  }
  SystemZahlen->SetText(NumberListText(numbers));
}

void TIWForm2::SystemBerechnenClick(web::Control*) {
  // The old result is cleared first, so an error or a failed build leaves no stale tips behind and
  // the take-over button hidden.
  system_tips.clear();
  SystemUebernehmen->SetVisible(false);
  SystemGewinne->SetRows({});
  SystemTabelle->SetRows({});
  const wheels::ParsedWheelRequest parsed = wheels::ParseWheelRequest(
      SystemZahlen->text(), SystemTreffer->text(), SystemBedingung->text(), SystemBudget->text());
  if (!parsed.request) {
    SystemGarantie->SetText(parsed.error);
    return;
  }
  const wheels::WheelRequest& request = *parsed.request;
  // The parsed list is written back in its normal form, and the boxes are set to match it.
  SystemZahlen->SetText(NumberListText(request.numbers));
  SystemZahlenAsyncChange(SystemZahlen);
  // The whole request gets the environment's budget; BuildWheel may stop its search earlier still.
  const auto deadline = std::chrono::steady_clock::now() + environment().request_budget;
  const std::optional<wheels::BuiltWheel> built = wheels::BuildWheel(
      static_cast<int>(request.numbers.size()), request.guarantee, request.budget, deadline);
  // No wheel within kMaxWheelTips and no budget given: the message asks for a budget.
  if (!built) {
    SystemGarantie->SetText("Für diese Wahl gibt es kein System mit höchstens " +
                            std::to_string(wheels::kMaxWheelTips) +
                            " Tipps. Bitte geben Sie ein Budget an.");
    return;
  }
  // system_tips outlives this call; SystemUebernehmenClick reads it.
  system_tips = TipsOver(built->wheel, request.numbers);
  SystemGarantie->SetText(wheels::GuaranteeText(*built, request.guarantee) + ". " +
                          wheels::PriceText(system_tips.size(), environment().tip_price_cents) +
                          ". Quelle: " + wheels::SourceText(built->wheel.source) + ".");
  SystemGewinne->SetRows(WinRows(built->wheel));
  std::vector<web::Table::Row> rows;
  for (size_t i = 0; i < system_tips.size(); ++i) {
    web::Table::Row row = {std::to_string(i + 1) + "."};
    for (int number : system_tips[i]) row.push_back(std::to_string(number));
    rows.push_back(std::move(row));
  }
  SystemTabelle->SetRows(std::move(rows));
  // The button shows only when there are between 1 and kMaxTips tips, the same range
  // SystemUebernehmenClick accepts.
  SystemUebernehmen->SetVisible(!system_tips.empty() && system_tips.size() <= kMaxTips);
}

void TIWForm2::SystemUebernehmenClick(web::Control*) {
  // The same range is checked again, so a click with no tips or too many does nothing.
  if (system_tips.empty() || system_tips.size() > kMaxTips) return;
  std::vector<TipTexts> tips;
  for (const std::array<int, 6>& tip : system_tips) {
    TipTexts texts;
    for (int i = 0; i < kTipNumbers; ++i) texts[i] = std::to_string(tip[i]);
    tips.push_back(texts);
  }
  // The grid is replaced before Komplettcheck and Trefferbilanz are called.
  ReplaceTipsInGrid(*IWGrid1, tips);
  Komplettcheck();
  Trefferbilanz();
  SystemGarantie->SetText(std::to_string(tips.size()) +
                          " Tipps stehen im Lottotipp; ihre Trefferbilanz zeigt der Reiter "
                          "Trefferbilanz.");
}
