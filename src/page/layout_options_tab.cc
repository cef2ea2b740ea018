// The tab "Optionen" with its four inner tabs of generation options and the two calendars.
#include "generator/option_steppers.h"
#include "page/form2.h"
#include "page/layout_style.h"
#include "rtl/date_text.h"

namespace {

// Shared by CheckBox30 and CheckBox31. Each of them is followed on the next row by two steppers:
// Updown19 and Updown20, or Updown21 and Updown22.
constexpr char kSameWindowCaption[] = "Max Übereinstimmung mit Tipps aus den letzten   X Ziehungen";

}  // namespace

// Looks up edit_name's row and creates the left arrow, the edit and the right arrow in that order,
// which is also their keyboard order. The three controls come back unpositioned, so the caller
// must style them, as AddStepperAt and the Updown7 region do.
TIWForm2::Stepper TIWForm2::AddStepper(web::Control* parent, std::string_view edit_name) {
  const OptionStepperRow& row = OptionStepperRowOf(edit_name);
  Stepper s;
  s.left = AddNew<web::ImageButton>(std::string(row.left.button), parent,
                                    PictureAddress("/zahlen/left.png"), "weniger");
  s.edit = AddNew<web::Edit>(std::string(row.edit_name), parent, std::string(row.default_text),
                             row.max_chars);
  s.right = AddNew<web::ImageButton>(std::string(row.right.button), parent,
                                     PictureAddress("/zahlen/right.png"), "mehr");
  // Stores the new edit in the form member the row points to, so code that names that member
  // reaches this control.
  this->*row.edit = s.edit;
  // A step sets an edit and a few labels: quick.
  constexpr web::EventMode kAsync = web::EventMode::kAsync;
  constexpr web::EventCost kQuick = web::EventCost::kQuick;
  // All three events are bound async and quick. The edit's typed change goes to its own handler,
  // separate from the two arrow clicks.
  BindHandler(s.left, web::EventKind::kClick, row.left.on_click, kAsync, kQuick);
  BindHandler(s.right, web::EventKind::kClick, row.right.on_click, kAsync, kQuick);
  BindHandler(s.edit, web::EventKind::kChange, row.typed.on_change, kAsync, kQuick);
  return s;
}

// Lays a stepper out on one row at top: the arrows are 50 by 32 at their given lefts, and the edit
// runs from its left to 2px short of the right arrow. For Updown3 (657, 712, 748) the left arrow
// ends at 707 and the edit is 748 - 712 - 2 = 34px wide.
void TIWForm2::AddStepperAt(web::Control* parent, std::string_view edit_name, int top,
                            int left_arrow, int edit, int right_arrow) {
  const Stepper s = AddStepper(parent, edit_name);
  s.left->SetStyle(At(left_arrow, top, 50, 32));
  // Only the four steppers under the two "letzten X Ziehungen" options align their text left;
  // every other edit is centred.
  const bool left_aligned = edit_name == "Updown19" || edit_name == "Updown20" ||
                            edit_name == "Updown21" || edit_name == "Updown22";
  s.edit->SetStyle(At(edit, top, right_arrow - edit - 2, 32) + FontSize(16) +
                   (left_aligned ? "text-align:left;" : "text-align:center;"));
  s.right->SetStyle(At(right_arrow, top, 50, 32));
}

void TIWForm2::BuildOptionsTab() {
  // The four inner pages live on IWTabControl1Page1, and their captions keep their dots and
  // padding spaces.
  IWTabControl2 = AddNew<web::TabControl>("IWTabControl2", IWTabControl1Page1);
  IWTabControl2->SetStyle("left:0;top:0;width:905px;height:516px;border:1px solid #808080;");
  IWTabControl2Page0 =
      AddNew<web::TabPage>("IWTabControl2Page0", IWTabControl2, ".       Allgemein      .");
  IWTabControl2Page1 =
      AddNew<web::TabPage>("IWTabControl2Page1", IWTabControl2, ".   Scheinoptimierung   .");
  IWTabControl2Page2 =
      AddNew<web::TabPage>("IWTabControl2Page2", IWTabControl2, ".    Mathematisch    .");
  IWTabControl2Page3 =
      AddNew<web::TabPage>("IWTabControl2Page3", IWTabControl2, ".      Statistisch     .");

  // Each option's "?" comes first, as it stands on screen: a keyboard reaches the help of an
  // option before the option, not after it.
  const auto label = [this](const char* name, web::Control* parent, const char* text, int left,
                            int top, int size) {
    // The help "?" sits 24px left of the label and 1px lower. AddOptionHelp returns without adding
    // anything when the name has no help, so the lambda serves every label.
    AddOptionHelp(parent, name, left - 24, top + 1);
    web::Label* l = AddNew<web::Label>(name, parent, text);
    l->SetStyle(At(left, top) + FontSize(size) + "white-space:pre;");
    return l;
  };
  const auto check = [this](const char* name, web::Control* parent, const char* caption,
                            bool checked, int left, int top) {
    AddOptionHelp(parent, name, left - 24, top + 1);
    web::CheckBox* box = AddNew<web::CheckBox>(name, parent, caption, checked);
    box->SetStyle(At(left, top) + FontSize(16));
    return box;
  };

  // Allgemein
  web::TabPage* general = IWTabControl2Page0;
  IWLabel1 =
      label("IWLabel1", general, "Bis zu diesem Datum werden die Ziehungen verwendet", 34, 27, 10);
  IWLabel2 =
      label("IWLabel2", general, "Ab diesem Datum werden die Ziehungen einbezogen", 435, 27, 10);
  // The * dereferences ParseDate's result directly, so the fixed date text must parse.
  IWCalendar1 = AddNew<web::Calendar>("IWCalendar1", general, "Ziehungsdatum wählen",
                                      *rtl::ParseDate("28.09.2017"));
  IWCalendar1->SetStyle(At(31, 47, 300, 150));
  // The two tall arrow buttons flank IWCalendar2: 392 + 30 ends 13px before its left edge at 435,
  // and 748 starts 13px after its right edge at 735.
  IWImageButton11 = AddNew<web::ImageButton>(
      "IWImageButton11", general, PictureAddress("/zahlen/left.png"), "Startdatum früher");
  IWImageButton11->SetStyle(At(392, 50, 30, 145));
  IWCalendar2 = AddNew<web::Calendar>("IWCalendar2", general, "Ziehungsdatum wählen",
                                      *rtl::ParseDate("01.01.2000"));
  IWCalendar2->SetStyle(At(435, 47, 300, 150));
  IWImageButton12 = AddNew<web::ImageButton>(
      "IWImageButton12", general, PictureAddress("/zahlen/right.png"), "Startdatum später");
  IWImageButton12->SetStyle(At(748, 50, 30, 145));
  Label29 = AddNew<web::Label>("Label29", general, "Label29");
  Label29->SetStyle(At(34, 216, 508, 24) + FontSize(16) + "white-space:pre;");
  Label77 = AddNew<web::Label>("Label77", general, "Label77");
  Label77->SetStyle(At(34, 246, 376, 23) + FontSize(16) + "white-space:pre;");
  Label79 = AddNew<web::Label>("Label79", general, "Label79");
  Label79->SetStyle(At(416, 246, 358, 23) + FontSize(16) + "white-space:pre;");
  IWLabel6 = label("IWLabel6", general, "Berechnungsversuche in Tausend", 31, 287, 16);
  // A flex row instead of fixed positions. The arrows keep 40px each, and the edit, with
  // min-width:0 so it may shrink below its natural width, takes what is left of 126px, here 46px.
  IWRegion4 = AddNew<web::Region>("IWRegion4", general);
  IWRegion4->SetStyle(At(408, 287, 126, 38) + "display:flex;align-items:center;");
  // Uses AddStepper instead of AddStepperAt, since the region's flex layout positions the three
  // controls.
  const Stepper attempts = AddStepper(IWRegion4, "Updown7");
  attempts.left->SetStyle(Box(40, 32));
  attempts.edit->SetStyle("flex:1 1 auto;min-width:0;height:32px;" + FontSize(16) +
                          "text-align:center;");
  attempts.right->SetStyle(Box(40, 32));
  CheckBox15 =
      check("CheckBox15", general, "für den Tipp nur bevorzugte Zahlen verwenden!", false, 29, 342);

  // Scheinoptimierung
  web::TabPage* ticket = IWTabControl2Page1;
  // Each option here is a check box followed on the same row by its stepper at 657, 712 and 748.
  CheckBox3 = check("CheckBox3", ticket, "maximal Anzahl an Übereinstimmungen mit anderen Tipps",
                    true, 30, 9);
  AddStepperAt(ticket, "Updown3", 9, 657, 712, 748);
  CheckBox24 = check("CheckBox24", ticket, "Mimimal Anzahl an Übereinstimmungen mit anderen Tipps",
                     true, 30, 61);
  AddStepperAt(ticket, "Updown1", 61, 657, 712, 748);
  CheckBox4 = check("CheckBox4", ticket,
                    "maximale Anzahl von Zahlen aus der letzten Ziehung zulassen", true, 30, 119);
  AddStepperAt(ticket, "Updown4", 119, 657, 712, 748);
  CheckBox5 = check("CheckBox5", ticket,
                    "max. Anzahl von Zahlen aus der vorletzen Ziehung zulassen", true, 30, 170);
  AddStepperAt(ticket, "Updown5", 170, 657, 712, 748);
  CheckBox23 = check("CheckBox23", ticket, "max. Anzahl von Zahlen aus der vorvorletzten Ziehung ",
                     true, 30, 227);
  // The name must match the stepper row exactly, lowercase as it stands.
  AddStepperAt(ticket, "updown11", 227, 657, 712, 748);
  CheckBox32 =
      check("CheckBox32", ticket,
            "vermeiden der Zahlen 1-12 (Monat oft getippt durch Datums-Tipper) ", false, 30, 297);
  CheckBox33 = check("CheckBox33", ticket,
                     "Wertigkeit der Zahlen von 1-31 verringern (Datum)  -  selterner im Tipp",
                     false, 30, 344);

  // Mathematisch
  web::TabPage* maths = IWTabControl2Page2;
  // The cross sum range is a label, a stepper, "und" and a second stepper on one row at 21. Both
  // edits are 53px wide, e.g. 392 - 337 - 2.
  IWLabel3 = label("IWLabel3", maths, "Quersumme zwischen ", 55, 21, 16);
  AddStepperAt(maths, "Updown2", 21, 283, 337, 392);
  IWLabel4 = label("IWLabel4", maths, "und", 468, 21, 16);
  AddStepperAt(maths, "Updown15", 21, 529, 583, 638);
  CheckBox25 = check("CheckBox25", maths, "Minestzahl von geraden Zahlen im Tipp", false, 54, 95);
  AddStepperAt(maths, "Updown16", 95, 538, 592, 647);
  CheckBox26 =
      check("CheckBox26", maths, "Minestzahl von ungeraden Zahlen im Tipp", false, 54, 136);
  AddStepperAt(maths, "Updown17", 136, 538, 592, 647);
  CheckBox22 = check("CheckBox22", maths, "Minestzahl von Primzahlen im Tipp", false, 55, 181);
  AddStepperAt(maths, "Updown10", 181, 538, 592, 647);
  CheckBox8 = check("CheckBox8", maths, "ein Paar pro Tipp erzwingen", true, 61, 239);
  CheckBox18 = check("CheckBox18", maths, "keine Dreier im Tipp zulassen", true, 60, 303);

  // Statistisch
  web::TabPage* stats = IWTabControl2Page3;
  CheckBox14 = check("CheckBox14", stats,
                     "Zahlen die besonders selten gezogen wurden bevorzugen (%)", false, 25, 5);
  AddStepperAt(stats, "UpDown14", 5, 636, 690, 745);
  CheckBox2 = check("CheckBox2", stats, "Zahlen die besonders oft gezogen wurden bevorzugen (%)",
                    false, 30, 50);
  AddStepperAt(stats, "updown12", 50, 638, 692, 747);
  CheckBox10 = check("CheckBox10", stats, "Zahlen die am längsten überfällig sind in Prozent (%)",
                     true, 31, 97);
  AddStepperAt(stats, "Updown13", 97, 638, 692, 747);
  CheckBox1 = check("CheckBox1", stats, "Zahlen mit einer häufigen Paarebildung bevorzugen", false,
                    28, 159);
  // CheckBox11 shares row 159 with CheckBox1, and Checkbox12 shares row 202 with CheckBox6. Each
  // sits at 656, with its help "?", if any, at 632.
  CheckBox11 = check("CheckBox11", stats, "selten", false, 656, 159);
  CheckBox6 = check("CheckBox6", stats, "Zahlen mit einer häufigen Dreiergruppenbildung bevorzugen",
                    false, 30, 202);
  Checkbox12 = check("Checkbox12", stats, "selten", false, 656, 202);
  CheckBox19 = check("CheckBox19", stats, "benachbarte Zahlen der letzten Ziehung bevorzugen",
                     false, 30, 245);
  CheckBox9 =
      check("CheckBox9", stats, "Übereinstimmung mit allen Tipps aus der Datenbank", true, 30, 288);
  AddStepperAt(stats, "Updown6", 288, 636, 690, 745);
  // CheckBox30's steppers stand on the row at 366 below it, and CheckBox31's on the row at 434.
  // All four edits are 53px wide and left aligned.
  CheckBox30 = check("CheckBox30", stats, kSameWindowCaption, true, 30, 339);
  AddStepperAt(stats, "Updown19", 366, 219, 273, 328);
  AddStepperAt(stats, "Updown20", 366, 455, 509, 564);
  CheckBox31 = check("CheckBox31", stats, kSameWindowCaption, true, 29, 405);
  AddStepperAt(stats, "Updown21", 434, 219, 273, 328);
  AddStepperAt(stats, "Updown22", 434, 459, 513, 568);
}
