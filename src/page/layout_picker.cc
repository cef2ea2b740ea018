// The number picker over the tabs (hidden until a tip is edited) and the sound player.
#include "page/form2.h"
#include "page/layout_style.h"

void TIWForm2::BuildPicker() {
  IWFrame31 = AddNew<web::Region>("IWFrame31", root(), web::Region::Look::kFrame);
  IWFrame31->SetStyle(At(215, 74, 508, 421) + "z-index:10;background:#B9D1EA;");
  // A modal dialog: the page's script keeps the focus inside and makes the page behind it
  // inert; Escape presses the button marked as its cancel.
  IWFrame31->SetAttribute("role", "dialog");
  IWFrame31->SetAttribute("aria-modal", "true");
  IWFrame31->SetAttribute("aria-label", "Zahlen des Tipps wählen");
  IWFrameRegion = AddNew<web::Region>("IWFrameRegion", IWFrame31);
  IWFrameRegion->SetStyle(At(10, 10, 488, 401) + "background:#D7E4F2;");
  constexpr int kColumns[] = {56, 112, 168, 224, 280, 336, 392};
  constexpr int kRows[] = {28, 76, 124, 172, 212, 260, 308};
  for (int n = 1; n <= 49; ++n) {
    const int at = n - 1;
    IWCheckBox[n] = AddNew<web::CheckBox>("IWCheckBox" + std::to_string(n), IWFrameRegion,
                                          std::to_string(n), false);
    IWCheckBox[n]->SetStyle(At(kColumns[at % 7], kRows[at / 7], 50, 30) + FontSize(16) +
                            "font-weight:bold;");
  }
  Abbruch = AddNew<web::Button>("Abbruch", IWFrameRegion, "Abbruch");
  Abbruch->SetStyle(At(56, 361, 75, 25));
  Abbruch->SetAttribute("data-kw-cancel", "");
  OK = AddNew<web::Button>("OK", IWFrameRegion, "OK");
  OK->SetStyle(At(368, 361, 75, 25));

  IWAudio1 = AddNew<web::Audio>("IWAudio1", root());
  IWAudio1->SetStyle(At(606, 427) + "width:136px;");
}
