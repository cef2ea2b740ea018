// The tab "Systeme": the chosen numbers as text and as a 7 x 7 choice, the guarantee, and the
// proven wheel with its win table and its tips.
#include <string>

#include "page/form2.h"
#include "page/layout_style.h"

// Builds IWTabControl1's Page4 with fixed pixel positions: the numbers as text at the top left,
// the 7 x 7 choice below it, three option fields and two buttons to the right, and a scrolling
// result region with two tables under them.
void TIWForm2::BuildSystemTab() {
  web::TabPage* tab = IWTabControl1Page4;
  SystemZahlenLabel = AddNew<web::Label>(
      "SystemZahlenLabel", tab, "Ihre Zahlen (7 bis 49, getrennt durch Leerzeichen oder Kommas)");
  SystemZahlenLabel->SetStyle(At(10, 8) + FontSize(14) + "white-space:pre;");
  SystemZahlen = AddNew<web::Edit>("SystemZahlen", tab, "", 200);
  SystemZahlen->SetStyle(At(10, 30, 420, 28) + FontSize(14));
  SystemZahlen->SetAttribute("aria-label", "Ihre Zahlen");

  SystemAuswahl = AddNew<web::Region>("SystemAuswahl", tab);
  // The box is 322 x 300 px so it holds the whole grid. Number 49 ends at left 276 + 44 = 320 and
  // top 258 + 36 = 294.
  SystemAuswahl->SetStyle(At(10, 66, 322, 300) + "background:#D7E4F2;");
  SystemAuswahl->SetAttribute("role", "group");
  SystemAuswahl->SetAttribute("aria-label", "Zahlen wählen");
  // SystemZahl is indexed by the number itself, 1 to 49, so that SystemZahl[n] is the box labelled
  // n.
  for (int n = 1; n <= 49; ++n) {
    // The zero-based position gives the column as at % 7 and the row as at / 7. For example, n =
    // 15 gives at 14, which is column 0 and row 2, so left 6 and top 6 + 84 = 90.
    const int at = n - 1;
    SystemZahl[n] = AddNew<web::CheckBox>("SystemZahl" + std::to_string(n), SystemAuswahl,
                                          std::to_string(n), false);
    SystemZahl[n]->SetStyle(At(6 + 45 * (at % 7), 6 + 42 * (at / 7), 44, 36) + FontSize(14) +
                            "font-weight:bold;");
    // Each of the 49 boxes sends its change to the same handler.
    BindHandler(SystemZahl[n], web::EventKind::kChange, &TIWForm2::SystemZahlAsyncChange);
  }

  // The members are references to the form's own control pointers, so assigning field.label and
  // field.edit in the loop fills SystemTrefferLabel, SystemTreffer and the rest.
  struct Field {
    web::Label*& label;
    web::Edit*& edit;
    const char* name;
    const char* text;
    const char* value;
    int top;
  };
  // The rows stand 36 px apart. The edits start with "3", "6" and an empty budget.
  const Field fields[] = {
      {SystemTrefferLabel, SystemTreffer, "SystemTreffer", "Richtige (2 bis 6)", "3", 30},
      {SystemBedingungLabel, SystemBedingung, "SystemBedingung",
       "wenn so viele Gewinnzahlen unter Ihren Zahlen sind", "6", 66},
      {SystemBudgetLabel, SystemBudget, "SystemBudget", "höchstens so viele Tipps (leer: alle)", "",
       102},
  };
  for (const Field& field : fields) {
    // The label's name is the field name plus "Label", for example "SystemTrefferLabel".
    field.label = AddNew<web::Label>(std::string(field.name) + "Label", tab, field.text);
    // The label starts at 500, just right of the edit (440 + 50 = 490), and 5 px lower so its text
    // lines up with the edit's.
    field.label->SetStyle(At(500, field.top + 5) + FontSize(14) + "white-space:pre;");
    // No change handler is bound to these three edits here, and Carried leaves edits without one
    // out of the page snapshot.
    field.edit = AddNew<web::Edit>(field.name, tab, field.value, 4);
    field.edit->SetStyle(At(440, field.top, 50, 28) + FontSize(14) + "text-align:center;");
    field.edit->SetAttribute("aria-label", field.text);
  }
  SystemBerechnen = AddNew<web::Button>("SystemBerechnen", tab, "System berechnen");
  SystemBerechnen->SetStyle(At(440, 140, 160, 30) + FontSize(14));
  SystemUebernehmen = AddNew<web::Button>("SystemUebernehmen", tab, "In den Lottotipp übernehmen");
  SystemUebernehmen->SetStyle(At(620, 140, 220, 30) + FontSize(14));
  // The button starts hidden.
  SystemUebernehmen->SetVisible(false);
  SystemGarantie = AddNew<web::Label>("SystemGarantie", tab, "");
  SystemGarantie->SetStyle(At(440, 176, 450, 56) + FontSize(14) + "white-space:normal;");
  // The status role makes screen readers announce a changed guarantee text without moving focus
  // there.
  SystemGarantie->SetAttribute("role", "status");

  SystemErgebnis = AddNew<web::Region>("SystemErgebnis", tab);
  // The region scrolls both tables. Its tabindex lets keyboard users focus it and scroll it.
  SystemErgebnis->SetStyle(At(340, 236, 560, 274) + "overflow:auto;");
  SystemErgebnis->SetAttribute("tabindex", "0");
  SystemErgebnis->SetAttribute("role", "region");
  SystemErgebnis->SetAttribute("aria-label", "System");
  SystemGewinne =
      AddNew<web::Table>("SystemGewinne", SystemErgebnis, "Garantierte Richtige",
                         std::vector<web::Table::Column>{{"Gewinnzahlen unter Ihren Zahlen", ""},
                                                         {"mindestens", "mindestens Richtige"},
                                                         {"wie oft", "wie oft mindestens"},
                                                         {"höchstens", "höchstens Richtige"},
                                                         {"wie oft", "wie oft höchstens"}});
  SystemTabelle = AddNew<web::Table>("SystemTabelle", SystemErgebnis, "Tipps des Systems",
                                     std::vector<web::Table::Column>{{"Tipp", ""},
                                                                     {"1", "1. Zahl"},
                                                                     {"2", "2. Zahl"},
                                                                     {"3", "3. Zahl"},
                                                                     {"4", "4. Zahl"},
                                                                     {"5", "5. Zahl"},
                                                                     {"6", "6. Zahl"}});

  // This binding makes SystemZahlen a carried edit of the snapshot. SystemAuswahl with its 49
  // check boxes is left out of the snapshot by LeftOut, so the text is what a restore brings back.
  BindHandler(SystemZahlen, web::EventKind::kChange, &TIWForm2::SystemZahlenAsyncChange);
  BindHandler(SystemBerechnen, web::EventKind::kClick, &TIWForm2::SystemBerechnenClick);
  BindHandler(SystemUebernehmen, web::EventKind::kClick, &TIWForm2::SystemUebernehmenClick);
}
