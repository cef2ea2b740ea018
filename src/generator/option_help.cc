/*
 * Holds the German help text of every generation option in one constant table and answers lookups
 * into it. Each row ties the control beside which the "?" stands to a short topic, the explanatory
 * text, and up to two stepper edits that show the same tooltip. The rows are grouped under the
 * page sections named in the table's comments and all live in static storage, so nothing is built
 * at run time and no setup is needed before reading them. OptionHelps hands out the whole table in
 * order, and OptionHelpOf finds one row by its control name.
 */
#include "generator/option_help.h"

#include <algorithm>

namespace {

// clang-format off
constexpr std::array<OptionHelp, 27> kHelp = {{
    // Allgemein
    {"IWLabel6", "Berechnungsversuche",
     "So viele tausend Zufallsversuche hat jeder Tipp, um alle angehakten Bedingungen zu "
     "erfüllen. Findet sich ein Tipp darin nicht, endet die Berechnung mit den bis dahin "
     "gefundenen Tipps. Mehr Versuche dauern länger.",
     {"Updown7"}},
    {"CheckBox15", "nur bevorzugte Zahlen",
     "Die Tipps entstehen nur aus den Zahlen, die die Optionen unter „Statistisch“ "
     "bevorzugen; alle übrigen Zahlen kommen nicht vor. Bevorzugt dort keine Option "
     "wenigstens sechs Zahlen, bricht die Berechnung mit einem Hinweis ab.",
     {}},
    {"Updown9", "Anzahl der Tipps",
     "Wie viele Tippreihen „Tipps erzeugen“ füllt (1 bis 48). Rot markierte Reihen bleiben "
     "erhalten und zählen mit.",
     {"Updown9"}},
    // Scheinoptimierung
    {"CheckBox3", "höchstens gemeinsame Zahlen mit anderen Tipps",
     "Ein neuer Tipp hat mit jedem anderen Tipp des Scheins höchstens so viele Zahlen "
     "gemeinsam, wie rechts eingestellt ist. So verteilen sich die Tipps auf mehr Zahlen.",
     {"Updown3"}},
    {"CheckBox24", "mindestens gemeinsame Zahlen mit anderen Tipps",
     "Ein neuer Tipp hat mit jedem früheren Tipp des Scheins mindestens so viele Zahlen "
     "gemeinsam, wie rechts eingestellt ist. Bei 0 gilt keine Einschränkung.",
     {"Updown1"}},
    {"CheckBox4", "Zahlen aus der letzten Ziehung",
     "Ein Tipp enthält höchstens so viele Gewinnzahlen der Ziehung am Auswertungsdatum, wie "
     "rechts eingestellt ist. Bei 0 kommen ihre Gewinnzahlen und ihre Zusatzzahl in keinem "
     "Tipp vor.",
     {"Updown4"}},
    {"CheckBox5", "Zahlen aus der vorletzten Ziehung",
     "Ein Tipp enthält höchstens so viele Gewinnzahlen der Ziehung davor, wie rechts "
     "eingestellt ist. Bei 0 kommen ihre Gewinnzahlen und ihre Zusatzzahl in keinem Tipp vor.",
     {"Updown5"}},
    {"CheckBox23", "Zahlen aus der vorvorletzten Ziehung",
     "Ein Tipp enthält höchstens so viele Gewinnzahlen der dritten Ziehung zurück, wie "
     "rechts eingestellt ist. Bei 0 kommen ihre Gewinnzahlen und ihre Zusatzzahl in keinem "
     "Tipp vor.",
     {"updown11"}},
    {"CheckBox32", "Zahlen 1 bis 12 vermeiden",
     "Die Zahlen 1 bis 12 kommen in keinem Tipp vor. Sie werden von Spielern, die Geburtstage "
     "tippen, als Monat besonders oft gewählt.",
     {}},
    {"CheckBox33", "Zahlen 1 bis 31 seltener",
     "Jede Zahl von 1 bis 31 (die Tage eines Datums) verliert ein Los im Zahlenvorrat. Ohne "
     "weitere Gewichtung bleiben damit nur 32 bis 49; von „Statistisch“ bevorzugte Zahlen "
     "bis 31 bleiben, kommen aber seltener.",
     {}},
    // Mathematisch
    {"IWLabel3", "Quersumme",
     "Die Summe der sechs Zahlen eines Tipps liegt zwischen den beiden Werten (beide "
     "eingeschlossen). Diese Bedingung gilt immer; der obere Wert liegt mindestens 30 über "
     "dem unteren.",
     {"Updown2", "Updown15"}},
    {"CheckBox25", "gerade Zahlen",
     "Ein Tipp enthält mindestens so viele gerade Zahlen, wie rechts eingestellt ist.",
     {"Updown16"}},
    {"CheckBox26", "ungerade Zahlen",
     "Ein Tipp enthält mindestens so viele ungerade Zahlen, wie rechts eingestellt ist.",
     {"Updown17"}},
    {"CheckBox22", "Primzahlen",
     "Ein Tipp enthält mindestens so viele Primzahlen (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, "
     "31, 37, 41, 43, 47), wie rechts eingestellt ist.",
     {"Updown10"}},
    {"CheckBox8", "ein Paar pro Tipp",
     "Jeder Tipp enthält zwei direkt benachbarte Zahlen, zum Beispiel 17 und 18. Ist nach "
     "der Hälfte der Versuche eines Tipps keiner gefunden, fällt diese Bedingung für den Rest "
     "der Berechnung weg.",
     {}},
    {"CheckBox18", "keine Dreier",
     "Kein Tipp enthält drei direkt aufeinanderfolgende Zahlen, zum Beispiel 5, 6 und 7.",
     {}},
    // Statistisch
    {"CheckBox14", "selten gezogene Zahlen bevorzugen",
     "Zahlen, die zwischen Start- und Auswertungsdatum am seltensten gezogen wurden, kommen "
     "öfter in die Tipps: Liegt ihre Häufigkeit in den unteren P % (Wert rechts) der Spanne "
     "zwischen seltenster und häufigster Zahl, erhalten sie zwei Lose mehr, in den unteren "
     "P/2 % drei.",
     {"UpDown14"}},
    {"CheckBox2", "oft gezogene Zahlen bevorzugen",
     "Zahlen, die zwischen Start- und Auswertungsdatum am häufigsten gezogen wurden, kommen "
     "öfter in die Tipps: Liegt ihre Häufigkeit in den oberen P % (Wert rechts) der Spanne "
     "zwischen seltenster und häufigster Zahl, erhalten sie zwei Lose mehr, in den oberen "
     "P/2 % drei.",
     {"updown12"}},
    {"CheckBox10", "überfällige Zahlen bevorzugen",
     "Zahlen, die seit den meisten Ziehungen nicht mehr gezogen wurden, kommen öfter in die "
     "Tipps: in den oberen P % (Wert rechts) der Spanne zwei Lose mehr, in den oberen P/2 % "
     "drei.",
     {"Updown13"}},
    {"CheckBox1", "häufige Paare bevorzugen",
     "Benachbarte Zahlen (etwa 12 und 13), die zwischen Start- und Auswertungsdatum besonders "
     "oft zusammen gezogen wurden (obere 30 % der Spanne), bekommen je ein Los mehr.",
     {}},
    {"CheckBox11", "seltene Paare bevorzugen",
     "Benachbarte Zahlen, die zwischen Start- und Auswertungsdatum besonders selten, aber "
     "mindestens einmal zusammen gezogen wurden (untere 30 % der Spanne), bekommen je ein Los "
     "mehr.",
     {}},
    {"CheckBox6", "häufige Dreiergruppen bevorzugen",
     "Drei aufeinanderfolgende Zahlen (etwa 5, 6, 7), die zwischen Start- und Auswertungsdatum "
     "besonders oft zusammen gezogen wurden (obere 30 % der Spanne), bekommen je ein Los mehr.",
     {}},
    {"Checkbox12", "seltene Dreiergruppen bevorzugen",
     "Drei aufeinanderfolgende Zahlen, die zwischen Start- und Auswertungsdatum besonders "
     "selten, aber mindestens einmal zusammen gezogen wurden (untere 30 % der Spanne), "
     "bekommen je ein Los mehr.",
     {}},
    {"CheckBox19", "Nachbarn der letzten Ziehung bevorzugen",
     "Die direkten Nachbarn (eins darunter und eins darüber) der Gewinnzahlen, der "
     "Zusatzzahl und der Superzahl der Ziehung am Auswertungsdatum bekommen je vier Lose "
     "mehr.",
     {}},
    {"CheckBox9", "Übereinstimmung mit allen Ziehungen",
     "Ein Tipp wird verworfen, wenn er mit irgendeiner Ziehung der Datenbank bis zum "
     "Auswertungsdatum so viele Gewinnzahlen gemeinsam hat, wie rechts eingestellt ist, oder "
     "mehr.",
     {"Updown6"}},
    {"CheckBox30", "Übereinstimmung mit den letzten Ziehungen",
     "Ein Tipp wird verworfen, wenn er mit einer Ziehung der letzten X Wochen vor dem "
     "Auswertungsdatum (X: rechter Wert) so viele Gewinnzahlen gemeinsam hat, wie links "
     "eingestellt ist, oder mehr.",
     {"Updown19", "Updown20"}},
    {"CheckBox31", "zweite Grenze für die letzten Ziehungen",
     "Eine zweite Grenze wie die darüber, mit eigenem Zeitraum: verworfen wird ein Tipp, der "
     "mit einer Ziehung der letzten X Wochen (X: rechter Wert) so viele Gewinnzahlen "
     "gemeinsam hat, wie links eingestellt ist, oder mehr.",
     {"Updown21", "Updown22"}},
}};
// clang-format on

}  // namespace

// The span views the static array directly, so it is never empty, always holds the 27 rows in
// table order, and stays valid for the whole run. Iterating it visits the options section by
// section, from the general ones through the statistical ones, without copying any text.
std::span<const OptionHelp> OptionHelps() { return kHelp; }

// Only the control field is compared. A row's edit name finds nothing unless that name is also
// some row's control, as "Updown9" is for the tip count. The comparison is exact, so case matters:
// "Checkbox12" and "CheckBox12" are different keys.
const OptionHelp* OptionHelpOf(std::string_view control) {
  // A linear scan suits a table of 27 rows looked up by name. find_if stops at the first match, so
  // if two rows ever shared a control, only the earlier one would be reachable.
  const auto it = std::find_if(kHelp.begin(), kHelp.end(), [control](const OptionHelp& help) {
    return help.control == control;
  });
  // The result points into the static table, so it never dangles and must not be freed. Null means
  // the control has no "?" beside it, and the caller has to handle that case.
  return it == kHelp.end() ? nullptr : &*it;
}
