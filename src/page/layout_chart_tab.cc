// The tab "Diagramm": the chart buttons, the start date and the chart picture.
#include <array>

#include "page/form2.h"
#include "page/layout_style.h"

void TIWForm2::BuildChartTab() {
  web::TabPage* tab = IWTabControl1Page2;
  IWRegion3 = AddNew<web::Region>("IWRegion3", tab);
  IWRegion3->SetStyle(At(0, 0, 889, 60) + "display:flex;align-items:center;");
  struct ButtonRow {
    web::Button* TIWForm2::*button;
    const char* name;
    const char* caption;
    int width;
  };
  const std::array<ButtonRow, 5> rows = {
      {{&TIWForm2::IWGradButton3, "IWGradButton3", "Zahlenverteilung", 140},
       {&TIWForm2::IWGradButton4, "IWGradButton4", "Quersumme", 100},
       {&TIWForm2::IWGradButton2, "IWGradButton2", "Ausstehende", 98},
       {&TIWForm2::IWGradButton5, "IWGradButton5", "Paare", 86},
       {&TIWForm2::Dreier, "Dreier", "3er", 48}}};
  for (const ButtonRow& row : rows) {
    web::Button* button =
        AddNew<web::Button>(row.name, IWRegion3, row.caption, web::Button::Look::kGradient);
    button->SetStyle(Box(row.width, 58) + FontSize(10));
    this->*row.button = button;
  }
  DatumBis = AddNew<web::Label>("DatumBis", IWRegion3, "01.01.2000");
  DatumBis->SetStyle(Box(194, 38) + FontSize(25) + "margin-left:auto;text-align:center;");
  IWImage1 = AddNew<web::Image>("IWImage1", tab);
  IWImage1->SetStyle(At(0, 60, 889, 432) + "overflow:hidden;");
  IWImage1->SetDataHeads("Wert", "Anzahl");
  // Phones get the narrow chart: the width at which phone.css lays the page out in one column.
  IWImage1->SetNarrowMedia("(max-width: 699px)");
  BindHandler(IWTabControl1Page2, web::EventKind::kClick, &TIWForm2::IWTabControl1Page2AsyncShow);
}
