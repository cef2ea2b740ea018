// The option "Startwert" on the tab Allgemein, beside the attempts of a run.
#include "page/form2.h"
#include "page/layout_style.h"

// Lays out the start value's label and edit on the first page of IWTabControl2, at fixed pixels
// from that page's top left.
void TIWForm2::BuildStartValueOption() {
  web::TabPage* general = IWTabControl2Page0;
  LabelStartwert = AddNew<web::Label>("LabelStartwert", general, "Startwert");
  LabelStartwert->SetStyle(At(580, 292) + FontSize(16) + "white-space:pre;");
  Startwert = AddNew<web::Edit>("Startwert", general, "", 10);
  // The edit sits 5 px above its label's top and is 36 px high, so the label's text lines up with
  // the edit's middle.
  Startwert->SetStyle(At(668, 287, 150, 36) + FontSize(16) + "text-align:center;");
  Startwert->SetAttribute("aria-label", "Startwert");
  Startwert->SetHint(
      "Leer: jeder Lauf nimmt einen neuen Startwert aus der Uhr. Mit dem Startwert eines "
      "Laufs (im Status) und denselben Einstellungen entstehen dieselben Tipps wieder.");
  // The change binding is what makes this edit part of the page snapshot, because Carried only
  // keeps edits that have one; on restore, WriteControlValues runs this handler on the restored
  // text.
  BindHandler(Startwert, web::EventKind::kChange, &TIWForm2::StartwertAsyncChange);
}
