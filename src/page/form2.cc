/*
 * Builds the main page and serves its per-request data. The constructor makes the five tabs, lets
 * each Build function fill its part, and only then binds events, names the steppers and marks the
 * kept state, since these work on controls the builds create. Draws() takes one draw snapshot per
 * request, which EndRequest lets go.
 */
#include "page/form2.h"

#include "page/page_restore.h"
#include "page/stepper_names.h"

TIWForm2::TIWForm2(PageEnvironment environment)
    : web::Page("IWForm2", "/Kugelwerk/"), environment_(std::move(environment)) {
  root()->SetStyle("width:915px;height:556px;background:#fff");
  IWTabControl1 = AddNew<web::TabControl>("IWTabControl1", root());
  IWTabControl1->SetStyle("left:3px;top:3px;width:909px;height:550px");
  IWTabControl1Page0 =
      AddNew<web::TabPage>("IWTabControl1Page0", IWTabControl1, ".       Lottotipp       .");
  IWTabControl1Page1 =
      AddNew<web::TabPage>("IWTabControl1Page1", IWTabControl1, ".      Optionen        .");
  IWTabControl1Page2 =
      AddNew<web::TabPage>("IWTabControl1Page2", IWTabControl1, ".       Diagramm      .");
  IWTabControl1Page3 =
      AddNew<web::TabPage>("IWTabControl1Page3", IWTabControl1, ".    Trefferbilanz    .");
  IWTabControl1Page4 = AddNew<web::TabPage>("IWTabControl1Page4", IWTabControl1, ".    Systeme    .");
  BuildTipTab();
  BuildOptionsTab();
  BuildStartValueOption();
  BuildChartTab();
  BuildBalanceTab();
  BuildSystemTab();
  BuildPicker();
  BuildGuidance();
  BindEvents();
  NameSteppers(*this);
  MarkKeptState(*this);
}

const DrawSnapshot& TIWForm2::Draws() {
  if (!request_draws_) request_draws_ = environment_.draws.Snapshot();
  return *request_draws_;
}

std::string TIWForm2::PictureAddress(const std::string& path) const {
  // With an empty picture server the address is the path alone: ball 7 gives "/zahlen/zahl7.png".
  return environment_.picture_server + path;
}

std::string TIWForm2::BallPictureAddress(int number) const {
  return PictureAddress("/zahlen/zahl" + std::to_string(number) + ".png");
}

void TIWForm2::IWAppFormCreate(web::Control*) {
  IWFrame31->SetVisible(false);
  IWFrameRegion->SetVisible(false);
}

void TIWForm2::IWAppFormShow(web::Control* sender) {
  IWFrame31->SetVisible(false);
  const double today = environment_.today();
  IWCalendar1->SetDate(today);
  // Run by hand so the shown draw follows the date just set.
  IWCalendar1DateChange(today);
  IWGradButton3AsyncClick(sender);
  IWGradButton6Click(sender);
}
