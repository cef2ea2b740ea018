// The tab "Trefferbilanz": every tip of the grid against every draw after the start date up to
// the evaluation date.
//
// The tab is counted when the browser shows it (the client posts a click of the tab page when
// its tab is chosen or the page loads with it shown) and when the Superzahl changes while it
// is shown. Tabs switch in the browser without the server, so counting after every event that
// changes tips, dates or the super number would send both tables with every answer, and would
// still miss a draw file replaced from outside; counting on showing costs one small round trip
// and always shows the draw file as it stands.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "balance/hit_balance.h"
#include "balance/result_texts.h"
#include "page/form2.h"
#include "page/tip_grid.h"
#include "rtl/date_text.h"
#include "rtl/whole_number.h"

namespace {

constexpr char kMissing[] = "Datenbank nicht vorhanden:Zahlen08.dat";
constexpr char kUnreadable[] = "Die Datenbank Zahlen08.dat kann nicht gelesen werden.";
constexpr char kReform[] = "04.05.2013";

// The player's super number: one digit, or nullopt for "unbekannt".
std::optional<int> SuperNumberOf(std::string_view text) {
  const std::optional<int32_t> digit = rtl::ParseWholeNumber(text);
  if (!digit || *digit < 0 || *digit > 9) return std::nullopt;
  return *digit;
}

std::string DrawCount(int draws) {
  if (draws == 0) return "Keine Ziehung";
  return std::to_string(draws) + (draws == 1 ? " Ziehung" : " Ziehungen");
}

std::string WindowText(const HitBalance& balance, BalanceWindow window) {
  return DrawCount(balance.draws) + " nach dem " + rtl::FormatDate(window.after) +
         " bis einschließlich " + rtl::FormatDate(window.up_to) + ", davon " +
         std::to_string(balance.draws_with_classes) + " ab dem " + kReform + " mit Gewinnklassen";
}

// The tip of a grid row, as the mask the balance counts with; 0 when the row holds no six
// distinct numbers from 1 to 49.
uint64_t TipMask(const web::Grid& grid, int row) {
  SixNumbers numbers;
  for (int place = 0; place < kTipNumbers; ++place) {
    const auto number = rtl::ParseWholeNumber(grid.Cell(row, kFirstNumberColumn + place).text);
    if (!number) return 0;
    numbers[place] = *number;
  }
  return PreparedNumbers(numbers).mask();
}

std::string TipLabel(int row, uint64_t mask) {
  std::string label = std::to_string(row + 1) + ".";
  if (mask == 0) return label + " (kein Tipp)";
  for (uint64_t m = mask; m != 0; m &= m - 1) label += " " + std::to_string(std::countr_zero(m));
  return label;
}

std::string BestText(const TipBalance& tip, bool name_tip) {
  if (!tip.best) return "–";
  std::string text = rtl::FormatDate(tip.best->day) + ": " + TextsOf(tip.best->result).full;
  if (name_tip) text += " (Tipp " + std::to_string(tip.best->tip + 1) + ")";
  return text;
}

struct Rows {
  std::vector<web::Table::Row> results;
  std::vector<web::Table::Row> classes;
};

void AddRow(Rows& rows, std::string label, const TipBalance* tip, bool is_total) {
  web::Table::Row results = {label};
  web::Table::Row classes = {std::move(label)};
  for (int r = 0; r < kResults; ++r) {
    results.push_back(tip ? std::to_string(tip->results[r]) : "");
  }
  results.push_back(tip ? BestText(*tip, is_total) : "");
  for (int c = 0; c < kPrizeClasses; ++c) {
    classes.push_back(tip ? std::to_string(tip->classes[c]) : "");
  }
  rows.results.push_back(std::move(results));
  rows.classes.push_back(std::move(classes));
}

}  // namespace

void TIWForm2::Trefferbilanz() {
  const BalanceWindow window{IWCalendar2->date(), IWCalendar1->date()};
  std::vector<uint64_t> masks;
  for (int row = 0; row < IWGrid1->RowCount(); ++row) masks.push_back(TipMask(*IWGrid1, row));

  const DrawSnapshot& draws = Draws();
  const std::span<const DrawRecord> records = draws.state == DrawFileState::kPresent
                                                  ? std::span(draws.records)
                                                  : std::span<const DrawRecord>();
  const HitBalance balance =
      ComputeHitBalance(records, window, masks, SuperNumberOf(Superzahl->text()));

  switch (draws.state) {
    case DrawFileState::kMissing:
      BilanzZeitraum->SetText(kMissing);
      break;
    case DrawFileState::kUnreadable:
      BilanzZeitraum->SetText(kUnreadable);
      break;
    case DrawFileState::kPresent:
      BilanzZeitraum->SetText(WindowText(balance, window));
      break;
  }
  Rows rows;
  for (std::size_t t = 0; t < masks.size(); ++t) {
    AddRow(rows, TipLabel(static_cast<int>(t), masks[t]),
           masks[t] != 0 ? &balance.tips[t] : nullptr, false);
  }
  AddRow(rows, "Summe", &balance.total, true);
  Bilanz->SetRows(std::move(rows.results));
  BilanzKlassen->SetRows(std::move(rows.classes));
}

void TIWForm2::IWTabControl1Page3AsyncShow(web::Control*) { Trefferbilanz(); }

void TIWForm2::SuperzahlAsyncChange(web::Control*) {
  // Anything but a digit means "unbekannt", as the empty edit says.
  const std::optional<int> digit = SuperNumberOf(Superzahl->text());
  Superzahl->SetText(digit ? std::to_string(*digit) : "");
  Trefferbilanz();
}
