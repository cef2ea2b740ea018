// The main page: the whole state of one browser session. Its controls carry the page's
// names; its member functions are the handlers of those controls and are defined in the
// folder of their subsystem (draws/, evaluation/, generator/, charts/, tips/).
#ifndef KUGELWERK_PAGE_FORM2_H_
#define KUGELWERK_PAGE_FORM2_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page/one_based.h"
#include "page/page_environment.h"
#include "rtl/lcg.h"
#include "web/calendar.h"
#include "web/controls.h"
#include "web/download.h"
#include "web/grid.h"
#include "web/image.h"
#include "web/page.h"
#include "web/tab_control.h"
#include "web/table.h"

class TForm1;
enum class ChartKind;
namespace chartkit {
class BarChart;
}

class TIWForm2 : public web::Page {
 public:
  explicit TIWForm2(PageEnvironment environment);

  void Create() override { IWAppFormCreate(root()); }
  void Show() override { IWAppFormShow(root()); }

  // ---- Fields carried from one handler to the next.
  double aktDatum = 0;
  double Datum1 = 0;
  OneBased<int32_t, 8> Zahl;
  OneBased<uint8_t, 6> tipp;
  uint8_t Gewinn = 0;
  bool Zusatz = false;
  double dfb = 0;
  int32_t LaufMax = 0;
  bool sortieren = false;
  bool Berechnunglaeuft = false;
  int Zeile = 0;  // the grid row the number picker edits
  // The texts of row Zeile's number cells when the picker opened: its OK writes only over
  // the very tip it showed.
  std::array<std::string, 6> picker_numbers;
  int MaxTipp = 0;  // the ticks the picker's OK demands
  int Mintipp = 0;

  // ---- Controls. The page owns them; these are non-owning.
  web::TabControl* IWTabControl1;
  web::TabPage* IWTabControl1Page0;
  web::TabPage* IWTabControl1Page1;
  web::TabPage* IWTabControl1Page2;
  web::TabPage* IWTabControl1Page3;
  web::TabPage* IWTabControl1Page4;
  // Lottotipp
  web::Region* IWRegion1;
  web::ImageButton* IWImageButton1;
  web::Picture* Zahl1;
  web::Picture* Zahl2;
  web::Picture* Zahl3;
  web::Picture* Zahl4;
  web::Picture* Zahl5;
  web::Picture* Zahl6;
  web::Picture* Zahl7;
  web::Label* IWLabel5;
  web::Picture* Zahl8;
  web::ImageButton* IWImageButton2;
  web::Label* quersumme;
  // The shown draw as one sentence, for screen readers (not shown).
  web::Label* Ziehungssatz;
  web::UrlFrame* IWURLWindow1;
  web::Grid* IWGrid1;
  web::Region* IWRegion2;
  web::Edit* Updown9;
  web::Button* BitBtn4;
  web::Button* Tippverteilung;
  web::Button* IWGradButton1;
  web::Label* Status;
  // Optionen
  web::TabControl* IWTabControl2;
  web::TabPage* IWTabControl2Page0;
  web::TabPage* IWTabControl2Page1;
  web::TabPage* IWTabControl2Page2;
  web::TabPage* IWTabControl2Page3;
  web::Label* IWLabel1;
  web::Label* IWLabel2;
  web::Calendar* IWCalendar1;
  web::ImageButton* IWImageButton11;
  web::Calendar* IWCalendar2;
  web::ImageButton* IWImageButton12;
  web::Label* Label29;
  web::Label* Label77;
  web::Label* Label79;
  web::Label* IWLabel6;
  web::Region* IWRegion4;
  web::Edit* Updown7;
  web::Label* IWLabel3;
  web::Label* IWLabel4;
  web::Label* LabelStartwert;
  web::Edit* Startwert;  // the run's start value; empty: from the clock
  // Option edits
  web::Edit* Updown1;
  web::Edit* Updown2;
  web::Edit* Updown3;
  web::Edit* Updown4;
  web::Edit* Updown5;
  web::Edit* Updown6;
  web::Edit* Updown10;
  web::Edit* updown11;
  web::Edit* updown12;
  web::Edit* Updown13;
  web::Edit* UpDown14;
  web::Edit* Updown15;
  web::Edit* Updown16;
  web::Edit* Updown17;
  web::Edit* Updown19;
  web::Edit* Updown20;
  web::Edit* Updown21;
  web::Edit* Updown22;
  // Option check boxes
  web::CheckBox* CheckBox1;
  web::CheckBox* CheckBox2;
  web::CheckBox* CheckBox3;
  web::CheckBox* CheckBox4;
  web::CheckBox* CheckBox5;
  web::CheckBox* CheckBox6;
  web::CheckBox* CheckBox8;
  web::CheckBox* CheckBox9;
  web::CheckBox* CheckBox10;
  web::CheckBox* CheckBox11;
  web::CheckBox* Checkbox12;
  web::CheckBox* CheckBox14;
  web::CheckBox* CheckBox15;
  web::CheckBox* CheckBox18;
  web::CheckBox* CheckBox19;
  web::CheckBox* CheckBox22;
  web::CheckBox* CheckBox23;
  web::CheckBox* CheckBox24;
  web::CheckBox* CheckBox25;
  web::CheckBox* CheckBox26;
  web::CheckBox* CheckBox30;
  web::CheckBox* CheckBox31;
  web::CheckBox* CheckBox32;
  web::CheckBox* CheckBox33;
  // Diagramm
  web::Region* IWRegion3;
  web::Button* IWGradButton3;
  web::Button* IWGradButton4;
  web::Button* IWGradButton2;
  web::Button* IWGradButton5;
  web::Button* Dreier;
  web::Label* DatumBis;
  web::Image* IWImage1;
  // Trefferbilanz
  web::Label* BilanzZeitraum;
  web::Label* LabelSuperzahl;
  web::Edit* Superzahl;
  web::Region* BilanzTabellen;
  web::Table* Bilanz;
  web::Table* BilanzKlassen;
  // Systeme: the chosen numbers, the guarantee, the proven wheel and what it wins.
  web::Label* SystemZahlenLabel;
  web::Edit* SystemZahlen;
  web::Region* SystemAuswahl;
  OneBased<web::CheckBox*, 49> SystemZahl;  // SystemZahl1 .. SystemZahl49
  web::Label* SystemTrefferLabel;
  web::Edit* SystemTreffer;
  web::Label* SystemBedingungLabel;
  web::Edit* SystemBedingung;
  web::Label* SystemBudgetLabel;
  web::Edit* SystemBudget;
  web::Button* SystemBerechnen;
  web::Label* SystemGarantie;
  web::Button* SystemUebernehmen;
  web::Region* SystemErgebnis;
  web::Table* SystemGewinne;
  web::Table* SystemTabelle;
  web::Download* BilanzCsv;
  // The tips to take along: the play slip and the CSV, under the grid
  web::Region* TippsMitnehmen;
  web::Download* SpielscheinDrucken;
  web::Download* TippsCsv;
  // Number picker and sound
  web::Region* IWFrame31;
  web::Region* IWFrameRegion;
  OneBased<web::CheckBox*, 49> IWCheckBox;  // IWCheckBox1 .. IWCheckBox49
  web::Button* Abbruch;
  web::Button* OK;
  web::Audio* IWAudio1;
  // Guidance for a first-time player (page/layout_guidance.cc): the tip grid's colours and
  // the draw's abbreviations, the label of the chart tab's date, the legend of red bars.
  web::Label* GridLegend;
  web::Label* DatumBisLabel;
  web::Label* ChartLegend;
  // Beside the evaluation calendar: the newest draw of the file, and a note when the picked
  // day lies after it.
  web::Label* NeuesteZiehung;

  // ---- Life cycle.
  void IWAppFormCreate(web::Control* sender);
  void IWAppFormShow(web::Control* sender);

  // ---- Draw selection and display.
  void IWCalendar1DateChange(double date);
  void IWCalendar2DateChange(double date);
  void IWImageButton1AsyncClick(web::Control* sender);
  void IWImageButton2AsyncClick(web::Control* sender);
  void IWImageButton11AsyncClick(web::Control* sender);
  void IWImageButton12AsyncClick(web::Control* sender);

  // ---- Ticket check, complete and short-term checks.
  void Zettelcheck(const std::string& Edit1T, const std::string& Edit2T, const std::string& Edit3T,
                   const std::string& Edit4T, const std::string& Edit5T, const std::string& Edit6T,
                   int Row);
  void ZelleBG(int row, int coll, unsigned BGC);
  void Farbezurueck();
  void Komplettcheck();
  // False when a draw of the last `Ziehzahl` weeks up to the evaluation date gives the tip
  // `Tipptest` or more hits. Leaves Datum1, Zahl, Gewinn and Zusatz at the last draw it looked
  // at and marks grid row 0 for the tip, as the ticket check does.
  bool kurzzeitCheck(int32_t Tip1, int32_t Tip2, int32_t tip3, int32_t tip4, int32_t tip5,
                     int32_t tip6, int32_t Tipptest, int32_t Ziehzahl);
  // Datum1 and Zahl from a record of the draw file (draw selection, short-term check).
  void LoadDraw(const DrawRecord& record);

  // ---- Generation options: one handler per control, all on one table.
  void IWImageButton3AsyncClick(web::Control* sender);
  void IWImageButton4AsyncClick(web::Control* sender);
  void IWImageButton5AsyncClick(web::Control* sender);
  void IWImageButton6AsyncClick(web::Control* sender);
  void IWImageButton7AsyncClick(web::Control* sender);
  void IWImageButton8AsyncClick(web::Control* sender);
  void IWImageButton9AsyncClick(web::Control* sender);
  void IWImageButton10AsyncClick(web::Control* sender);
  void IWImageButton15AsyncClick(web::Control* sender);
  void IWImageButton16AsyncClick(web::Control* sender);
  void IWImageButton17AsyncClick(web::Control* sender);
  void IWImageButton18AsyncClick(web::Control* sender);
  void IWImageButton19AsyncClick(web::Control* sender);
  void IWImageButton20AsyncClick(web::Control* sender);
  void IWImageButton21AsyncClick(web::Control* sender);
  void IWImageButton22AsyncClick(web::Control* sender);
  void IWImageButton23AsyncClick(web::Control* sender);
  void IWImageButton24AsyncClick(web::Control* sender);
  void IWImageButton31AsyncClick(web::Control* sender);
  void IWImageButton32AsyncClick(web::Control* sender);
  void IWImageButton33AsyncClick(web::Control* sender);
  void IWImageButton34AsyncClick(web::Control* sender);
  void IWImageButton35AsyncClick(web::Control* sender);
  void IWImageButton36AsyncClick(web::Control* sender);
  void IWImageButton37AsyncClick(web::Control* sender);
  void IWImageButton38AsyncClick(web::Control* sender);
  void IWImageButton39AsyncClick(web::Control* sender);
  void IWImageButton40AsyncClick(web::Control* sender);
  void IWImageButton41AsyncClick(web::Control* sender);
  void IWImageButton42AsyncClick(web::Control* sender);
  void IWImageButton43AsyncClick(web::Control* sender);
  void IWImageButton44AsyncClick(web::Control* sender);
  void IWImageButton45AsyncClick(web::Control* sender);
  void IWImageButton46AsyncClick(web::Control* sender);
  void IWImageButton47AsyncClick(web::Control* sender);
  void IWImageButton48AsyncClick(web::Control* sender);
  void IWImageButton49AsyncClick(web::Control* sender);
  void IWImageButton50AsyncClick(web::Control* sender);
  void IWImageButton51AsyncClick(web::Control* sender);
  void IWImageButton52AsyncClick(web::Control* sender);
  void Updown1AsyncChange(web::Control* sender);
  void Updown2AsyncChange(web::Control* sender);
  void Updown3AsyncChange(web::Control* sender);
  void Updown4AsyncChange(web::Control* sender);
  void Updown5AsyncChange(web::Control* sender);
  void Updown6AsyncChange(web::Control* sender);
  void Updown7AsyncChange(web::Control* sender);
  void Updown9AsyncChange(web::Control* sender);
  void Updown10AsyncChange(web::Control* sender);
  void updown11AsyncChange(web::Control* sender);
  void updown12AsyncChange(web::Control* sender);
  void Updown13AsyncChange(web::Control* sender);
  void UpDown14AsyncChange(web::Control* sender);
  void Updown15AsyncChange(web::Control* sender);
  void Updown16AsyncChange(web::Control* sender);
  void Updown17AsyncChange(web::Control* sender);
  void Updown19AsyncChange(web::Control* sender);
  void Updown20AsyncChange(web::Control* sender);
  void Updown21AsyncChange(web::Control* sender);
  void Updown22AsyncChange(web::Control* sender);

  // ---- Generation run.
  void BitBtn4Click(web::Control* sender);
  // The run behind "Tipps erzeugen": keeps the marked tips and searches the missing ones.
  void Berechnung(web::Control* sender);
  // Where a run takes its start value when "Startwert" is empty: the clock; tests and
  // benchmarks set their own.
  std::function<uint32_t()> seed_source = rtl::SeedFromClock;
  // Keeps "Startwert" a start value or empty.
  void StartwertAsyncChange(web::Control* sender);

  // ---- Charts.
  void IWGradButton2AsyncClick(web::Control* sender);
  void IWGradButton3AsyncClick(web::Control* sender);
  void IWGradButton4AsyncClick(web::Control* sender);
  void IWGradButton5AsyncClick(web::Control* sender);
  void DreierAsyncClick(web::Control* sender);
  void TippverteilungAsyncClick(web::Control* sender);
  // A chart form on this page's draws, its window from the start date (IWCalendar2) to the
  // evaluation date (IWCalendar1). A chart button releases it once its picture is made.
  std::unique_ptr<TForm1> NewChartForm();
  // The chart as the image's picture: a PNG of the chart's size, its caption as the text for
  // those who cannot see it and its bars as a table.
  void DiagrammZuBild(chartkit::BarChart chart, web::Image* image);
  // The legend of red bars shows while the chart has them.
  void ShowBarLegend(bool red_bars);
  // The chart of the draws shown last and its window (start date, evaluation date); none
  // while the tab shows a chart that does not depend on the dates.
  struct ShownChart {
    ChartKind kind;
    double from;
    double up_to;
  };
  std::optional<ShownChart> shown_chart;
  // The tab was shown in the browser: a chart of an older window is made anew.
  void IWTabControl1Page2AsyncShow(web::Control* sender);

  // ---- Trefferbilanz: the tips against every draw of the window, by result and class.
  // Fills the tab from the tips, the two dates, the Superzahl and the draw file as they stand.
  void Trefferbilanz();
  // The tab was shown in the browser.
  void IWTabControl1Page3AsyncShow(web::Control* sender);
  // Keeps "Superzahl" a digit or empty, and counts again.
  void SuperzahlAsyncChange(web::Control* sender);
  // Both tables as they are counted now, as CSV.
  web::DownloadFile BilanzAlsCsv();

  // ---- The tips to take along: the grid's tips as a play slip PDF and as CSV.
  web::DownloadFile Spielschein();
  web::DownloadFile TippsAlsCsv();

  // ---- Systeme: wheels with a proven guarantee (wheels/system_tab.cc).
  void SystemBerechnenClick(web::Control* sender);
  // The edit and the 7 x 7 choice show the same numbers: each fills the other.
  void SystemZahlenAsyncChange(web::Control* sender);
  void SystemZahlAsyncChange(web::Control* sender);
  // The wheel's tips into the tip grid, checked, and counted in the Trefferbilanz.
  void SystemUebernehmenClick(web::Control* sender);
  // The tips of the wheel shown, as numbers; empty while none is.
  std::vector<std::array<int, 6>> system_tips;

  // ---- Tip grid, number picker, cookies, shop.
  void IWGrid1CellClick(web::Control* sender, int row, int col);
  void IWFrame31OKClick(web::Control* sender);
  void IWFrame31AbbruchClick(web::Control* sender);
  void IWGradButton6Click(web::Control* sender);
  void IWGradButton1Click(web::Control* sender);
  // Writes the tip cookies; "Tipp abgeben" runs it before the hand-over.
  void SpeichernClick(web::Control* sender);

  const PageEnvironment& environment() const { return environment_; }
  // The draw file as this request sees it: taken on first use, then shared by every scan
  // of the request, and let go when the request ends.
  const DrawSnapshot& Draws();
  void EndRequest() override { request_draws_.reset(); }
  // The picture server's address followed by `path` ("/zahlen/zahl7.png").
  std::string PictureAddress(const std::string& path) const;
  // The address of the ball picture of `number`.
  std::string BallPictureAddress(int number) const;

 private:
  // Layout, one function per tab (page/layout_*.cc).
  void BuildTipTab();
  void BuildOptionsTab();
  void BuildChartTab();
  void BuildBalanceTab();
  void BuildSystemTab();
  void BuildStartValueOption();
  void BuildPicker();
  void BuildGuidance();
  // The "?" with the help of the option beside `control`, at left/top of `parent`; the
  // option's controls get the help as their tooltip.
  void AddOptionHelp(web::Control* parent, std::string_view control, int left, int top);
  struct Stepper {
    web::ImageButton* left;
    web::Edit* edit;
    web::ImageButton* right;
  };
  // An option stepper from its row of the option table, with its handlers bound.
  Stepper AddStepper(web::Control* parent, std::string_view edit_name);
  // The same, placed at `top` with the three given left positions (option tabs).
  void AddStepperAt(web::Control* parent, std::string_view edit_name, int top, int left_arrow,
                    int edit, int right_arrow);
  void BindEvents();
  // Binds the page's `handler` to the `kind` events of `control`.
  static void BindHandler(web::Control* control, web::EventKind kind,
                          void (TIWForm2::*handler)(web::Control*),
                          web::EventMode mode = web::EventMode::kAsync,
                          web::EventCost cost = web::EventCost::kShort);

  PageEnvironment environment_;
  std::shared_ptr<const DrawSnapshot> request_draws_;
};

#endif  // KUGELWERK_PAGE_FORM2_H_
