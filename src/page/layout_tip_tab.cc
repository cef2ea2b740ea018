// The tab "Lottotipp": the draw bar, the side page, the tip grid and the action bar.
#include "page/form2.h"
#include "page/layout_style.h"
#include "page/tip_grid.h"

void TIWForm2::BuildTipTab() {
  web::TabPage* tab = IWTabControl1Page0;

  IWRegion1 = AddNew<web::Region>("IWRegion1", tab);
  IWRegion1->SetStyle(At(0, 0, 900, 76) + "display:flex;align-items:center;");
  IWImageButton1 = AddNew<web::ImageButton>("IWImageButton1", IWRegion1,
                                            PictureAddress("/zahlen/left.png"), "Ziehung davor");
  IWImageButton1->SetStyle(Box(28, 54));
  web::Picture** numbers[] = {&Zahl1, &Zahl2, &Zahl3, &Zahl4, &Zahl5, &Zahl6, &Zahl7};
  for (int i = 0; i < 7; ++i) {
    const std::string n = std::to_string(i + 1);
    *numbers[i] =
        AddNew<web::Picture>("Zahl" + n, IWRegion1, BallPictureAddress(i + 1), "");
    (*numbers[i])->SetStyle(Box(65, 54));
  }
  IWLabel5 = AddNew<web::Label>("IWLabel5", IWRegion1, "S: ");
  IWLabel5->SetStyle(Box(90, 61) + FontSize(30) +
                     "text-align:right;white-space:pre;line-height:61px;");
  Zahl8 = AddNew<web::Picture>("Zahl8", IWRegion1, BallPictureAddress(7), "");
  Zahl8->SetStyle(Box(65, 54));
  IWImageButton2 = AddNew<web::ImageButton>("IWImageButton2", IWRegion1,
                                            PictureAddress("/zahlen/right.png"), "Ziehung danach");
  IWImageButton2->SetStyle(Box(30, 54));
  quersumme = AddNew<web::Label>("quersumme", IWRegion1, "", web::Label::Content::kHtml);
  quersumme->SetStyle(Box(106, 74) + FontSize(16) +
                      "margin-left:auto;font-weight:bold;text-align:center;");
  Ziehungssatz = AddNew<web::Label>("Ziehungssatz", IWRegion1, "");
  Ziehungssatz->SetStyle(kVisuallyHidden);

  IWURLWindow1 = AddNew<web::UrlFrame>("IWURLWindow1", tab, PictureAddress("/schach/online.htm"));
  // The side page leaves room below it for the links that take the tips along.
  IWURLWindow1->SetStyle(At(0, 76, 137, 296));
  IWURLWindow1->SetAttribute("title", "Kugelwerk Online: Hinweise");
  IWGrid1 = AddNew<web::Grid>("IWGrid1", tab, kTipGridColumns);
  IWGrid1->SetCaption("Tippreihen und Auswertung");
  // Every checked cell is centred: the table's class says so once, not each cell's style.
  IWGrid1->CentreCellsByClass();
  IWGrid1->SetStyle(At(140, 76) +
                    "display:block;width:763px;max-height:350px;overflow:auto;color:#000080;"
                    "font-size:20px;background-color:#E6E6FA;border:2px solid #808080;");

  TippsMitnehmen = AddNew<web::Region>("TippsMitnehmen", tab);
  TippsMitnehmen->SetStyle(At(0, 380, 137, 50) +
                           "display:flex;flex-direction:column;justify-content:center;gap:8px;");
  SpielscheinDrucken = AddNew<web::Download>("SpielscheinDrucken", TippsMitnehmen,
                                             "Spielschein drucken", "spielschein.pdf",
                                             [this] { return Spielschein(); });
  SpielscheinDrucken->SetHint(
      "Die Tipps als Vorlage zum Übertragen auf den Normalschein (PDF, kein amtlicher Spielschein)");
  TippsCsv = AddNew<web::Download>("TippsCsv", TippsMitnehmen, "Tipps als CSV", "tipps.csv",
                                   [this] { return TippsAlsCsv(); });

  // The help of the tips' count stands before its stepper, for the keyboard as on screen.
  AddOptionHelp(tab, "Updown9", 116, 434);
  IWRegion2 = AddNew<web::Region>("IWRegion2", tab);
  IWRegion2->SetStyle(At(0, 458, 900, 62) + "display:flex;align-items:center;");
  const Stepper tips = AddStepper(IWRegion2, "Updown9");
  tips.left->SetStyle(Box(30, 54));
  tips.edit->SetStyle(Box(80, 54) + FontSize(30) + "text-align:center;");
  tips.right->SetStyle(Box(32, 54));
  // The three action buttons share what the bar leaves beside the status label.
  const std::string action = Box(155, 54) + FontSize(18) + "margin:0 0 0 10px;";
  BitBtn4 =
      AddNew<web::Button>("BitBtn4", IWRegion2, "Tipps erzeugen", web::Button::Look::kGradient);
  BitBtn4->SetStyle(action);
  Tippverteilung = AddNew<web::Button>("Tippverteilung", IWRegion2, "Tipp-Verteilung",
                                       web::Button::Look::kGradient);
  Tippverteilung->SetStyle(action);
  IWGradButton1 =
      AddNew<web::Button>("IWGradButton1", IWRegion2, "Tipp abgeben", web::Button::Look::kGradient);
  IWGradButton1->SetStyle(action);
  // What each button really does: the options are never stored, and the tips go to a shop
  // only where the server has one.
  Tippverteilung->SetHint(
      "Zeigt auf der Seite „Diagramm“, wie oft jede Zahl in Ihren Tipps vorkommt");
  IWGradButton1->SetHint(
      environment_.shop_base_address.empty()
          ? "Speichert die Tipps in diesem Browser; auf diesem Server ist kein Online-Shop "
            "eingerichtet"
          : "Speichert die Tipps in diesem Browser und übergibt sie dem Online-Shop zur Abgabe");
  Status = AddNew<web::Label>("Status", IWRegion2, "", web::Label::Content::kHtml);
  Status->SetStyle(Box(241, 60) + FontSize(10) + "margin-left:auto;overflow:auto;");
}
