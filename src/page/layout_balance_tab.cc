// The tab "Trefferbilanz": the window of draws, the player's super number and the two tables.
#include <string>
#include <vector>

#include "balance/result_texts.h"
#include "page/form2.h"
#include "page/layout_style.h"

namespace {

// Builds the Bilanz table's columns: a leading "Tipp", then one per Result from 0 to kResults - 1
// with its short title and full text from TextsOf, then "Beste Ziehung", so kResults + 2 columns
// in all. The cast needs the results numbered without gaps from 0.
std::vector<web::Table::Column> ResultColumns() {
  std::vector<web::Table::Column> columns = {{"Tipp", ""}};
  for (int r = 0; r < kResults; ++r) {
    const ResultTexts& texts = TextsOf(static_cast<Result>(r));
    columns.push_back({texts.title, texts.full});
  }
  columns.push_back({"Beste Ziehung", ""});
  return columns;
}

// One "Tipp" column, then one per prize class counting from 1. If kPrizeClasses were 3, the heads
// would be "Kl. 1", "Kl. 2" and "Kl. 3", each paired with its PrizeClassName.
std::vector<web::Table::Column> ClassColumns() {
  std::vector<web::Table::Column> columns = {{"Tipp", ""}};
  for (int c = 1; c <= kPrizeClasses; ++c) {
    columns.push_back({"Kl. " + std::to_string(c), PrizeClassName(c)});
  }
  return columns;
}

}  // namespace

void TIWForm2::BuildBalanceTab() {
  web::TabPage* tab = IWTabControl1Page3;
  BilanzZeitraum = AddNew<web::Label>("BilanzZeitraum", tab, "");
  BilanzZeitraum->SetStyle(At(10, 8, 560, 40) + FontSize(14));
  LabelSuperzahl = AddNew<web::Label>("LabelSuperzahl", tab, "Superzahl Ihres Spielscheins");
  LabelSuperzahl->SetStyle(At(590, 14) + FontSize(14) + "white-space:pre;");
  // The last argument is the character limit, the same slot AddStepper fills with max_chars, so
  // the edit takes the single digit its hint asks for.
  Superzahl = AddNew<web::Edit>("Superzahl", tab, "", 1);
  Superzahl->SetStyle(At(800, 8, 50, 32) + FontSize(16) + "text-align:center;");
  Superzahl->SetAttribute("aria-label", "Superzahl Ihres Spielscheins");
  Superzahl->SetHint(
      "Superzahl Ihres Spielscheins: die letzte Ziffer der Spielscheinnummer, 0 bis 9; leer, "
      "wenn sie unbekannt ist");
  BilanzTabellen = AddNew<web::Region>("BilanzTabellen", tab);
  BilanzTabellen->SetStyle(At(4, 52, 897, 428) + "overflow:auto;");
  // The tables scroll inside their box, so a keyboard must be able to reach it.
  BilanzTabellen->SetAttribute("tabindex", "0");
  BilanzTabellen->SetAttribute("role", "region");
  BilanzTabellen->SetAttribute("aria-label", "Trefferbilanz");
  // Both tables are children of BilanzTabellen, so they scroll together inside its 897 by 428 box
  // instead of stretching the tab.
  Bilanz =
      AddNew<web::Table>("Bilanz", BilanzTabellen, "Treffer je Ziehung und Tipp", ResultColumns());
  BilanzKlassen =
      AddNew<web::Table>("BilanzKlassen", BilanzTabellen,
                         "Gewinnklassen der Ziehungen ab dem 04.05.2013", ClassColumns());

  // The file's content comes from BilanzAlsCsv through a lambda that captures this, so the
  // download control must not outlive the form.
  BilanzCsv = AddNew<web::Download>("BilanzCsv", tab, "Trefferbilanz als CSV",
                                    "trefferbilanz.csv", [this] { return BilanzAlsCsv(); });
  BilanzCsv->SetStyle(At(10, 486));

  BindHandler(IWTabControl1Page3, web::EventKind::kClick, &TIWForm2::IWTabControl1Page3AsyncShow);
  BindHandler(Superzahl, web::EventKind::kChange, &TIWForm2::SuperzahlAsyncChange);
}
