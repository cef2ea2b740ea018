// What a first-time player needs to read the page: heads over the tip grid's columns, a
// legend of its colours and of the draw's abbreviations, a help "?" beside every option, a
// note on each calendar telling the two apart, a label for the chart tab's date and a
// legend of the red bars. Captions and texts of the designed page stay as they are; this
// only adds.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/bar_chart.h"
#include "generator/option_help.h"
#include "page/form2.h"
#include "page/layout_style.h"
#include "page/tip_grid.h"
#include "rtl/day_count.h"
#include "web/help_toggle.h"
#include "web/html.h"

namespace {

// The first year of the draw history: the calendars offer it and every year up to today.
constexpr int kFirstDrawYear = 1955;
// Beyond these positions a help bubble opens to the left or upwards, to stay on the page.
constexpr int kBubbleOpensLeftFrom = 450;
constexpr int kBubbleOpensUpFrom = 380;
// The colours of the charts' bars: primes red, every other number green.
constexpr unsigned kPrimeBarColour = 0xFF0000;
constexpr unsigned kOtherBarColour = 0x008000;

web::HelpToggle::Opens BubbleSide(int left, int top) {
  using enum web::HelpToggle::Opens;
  if (top >= kBubbleOpensUpFrom) return left >= kBubbleOpensLeftFrom ? kUpLeft : kUpRight;
  return left >= kBubbleOpensLeftFrom ? kDownLeft : kDownRight;
}

std::vector<web::GridHead> TipGridHeads() {
  std::vector<web::GridHead> heads(kTipGridColumns);
  heads[kLabelColumn] = {"Nr.",
                         "Nummer des Tipps. Ein Klick darauf markiert ihn rot: ein rot "
                         "markierter Tipp bleibt beim nächsten „Tipps erzeugen“ erhalten.",
                         ""};
  for (int place = 0; place < kTipNumbers; ++place) {
    const std::string n = std::to_string(place + 1);
    heads[kFirstNumberColumn + place] = {
        n, n + ". Zahl des Tipps; grün hinterlegt, wenn sie gezogen wurde", ""};
  }
  heads[kEditIconColumn] = {"", "Ein Klick auf den Stift öffnet die Zahlenauswahl des Tipps",
                            "Tipp bearbeiten"};
  heads[kHitCountColumn] = {"Treffer",
                            "Richtige Zahlen gegen die gezeigte Ziehung; grün ab 3 Treffern, "
                            "rot, wenn die Zusatzzahl getroffen wurde",
                            ""};
  heads[kCrossSumColumn] = {"QS", "Quersumme: die Summe der sechs Zahlen des Tipps", "Quersumme"};
  return heads;
}

std::string Swatch(unsigned rgb) {
  return "<span class=\"kw-swatch\" style=\"background-color:" + web::HexColour(rgb) + "\"></span>";
}

// Composed here from fixed texts only, so the label may show it as HTML.
std::string GridLegendHtml() {
  return Swatch(kHitColour) + "Treffer; in „Treffer“: ab 3 Richtigen " + Swatch(kKeepMark) +
         "in „Treffer“: Zusatzzahl getroffen; in „Nr.“: Tipp bleibt beim Erzeugen<br>"
         "<abbr title=\"Superzahl\">S:</abbr> Superzahl &middot; "
         "<abbr title=\"Zusatzzahl\">Z:</abbr> Zusatzzahl &middot; "
         "<abbr title=\"Quersumme\">QS:</abbr> Quersumme (Summe der sechs Zahlen)";
}

}  // namespace

void TIWForm2::AddOptionHelp(web::Control* parent, std::string_view control, int left, int top) {
  const OptionHelp* help = OptionHelpOf(control);
  if (help == nullptr) return;
  auto* toggle =
      AddNew<web::HelpToggle>("Hilfe" + std::string(control), parent, std::string(help->topic),
                              std::string(help->text), BubbleSide(left, top));
  toggle->SetStyle(At(left, top));
}

void TIWForm2::BuildGuidance() {
  // Tip tab: heads, and the legend in the gap between the grid and the action bar.
  IWGrid1->SetColumnHeads(TipGridHeads());
  GridLegend = AddNew<web::Label>("GridLegend", IWTabControl1Page0, GridLegendHtml(),
                                  web::Label::Content::kHtml);
  GridLegend->SetStyle(At(140, 429, 763, 28) + FontSize(11) + "line-height:14px;");
  IWLabel5->SetHint("Superzahl");
  Label29->SetHint("Z: Zusatzzahl, S: Superzahl, QS: Quersumme der sechs Gewinnzahlen");
  quersumme->SetHint("QS: Quersumme, die Summe der sechs Gewinnzahlen");

  // Calendars: what each date is for, and the years of the draw history to jump to.
  const int this_year = rtl::CivilFromDayCount(environment_.today()).year;
  IWCalendar1->SetNote("Auswertungsdatum: gegen diese Ziehung wird geprüft");
  IWCalendar2->SetNote("Startdatum der Statistik: frühere Ziehungen zählen nicht");
  for (web::Calendar* calendar : {IWCalendar1, IWCalendar2}) {
    calendar->SetYearChoice(kFirstDrawYear, std::max(this_year, kFirstDrawYear));
  }
  NeuesteZiehung = AddNew<web::Label>("NeuesteZiehung", IWTabControl2Page0, "");
  NeuesteZiehung->SetStyle(At(31, 197, 860, 19) + FontSize(14) + "line-height:19px;");

  // Every option's help is also the tooltip of its controls.
  for (const OptionHelp& help : OptionHelps()) {
    const std::string text(help.text);
    if (web::Control* control = FindControl(help.control)) control->SetHint(text);
    for (std::string_view edit : help.edits) {
      if (web::Control* control = edit.empty() ? nullptr : FindControl(edit)) {
        control->SetHint(text);
      }
    }
  }

  // Chart tab.
  DatumBisLabel = AddNew<web::Label>("DatumBisLabel", IWRegion3, "Statistik ab");
  DatumBisLabel->SetStyle(At(540, 0, 150, 60) + FontSize(14) +
                          "text-align:right;line-height:60px;");
  DatumBis->SetHint(
      "Startdatum der Statistik: die Diagramme zählen die Ziehungen ab diesem Tag "
      "bis zum Auswertungsdatum");
  ChartLegend = AddNew<web::Label>(
      "ChartLegend", IWTabControl1Page2,
      Swatch(kPrimeBarColour) + "rote Balken: Primzahlen (2, 3, 5, 7, 11, … 47) " +
          Swatch(kOtherBarColour) + "grüne Balken: alle anderen Zahlen",
      web::Label::Content::kHtml);
  ChartLegend->SetStyle(At(10, 494, 870, 22) + FontSize(12) + "line-height:22px;");
}

void TIWForm2::ShowBarLegend(bool red_bars) { ChartLegend->SetVisible(red_bars); }
