// The chart tab follows the dates: a chart of the draws made for another window is made
// anew for the current one when the tab is shown, as the button of its kind would make it
// (drawn, or taken from the shared cache). Redrawing on every date change instead would
// make charts nobody looks at.
#include "charts/chart_cache.h"
#include "page/form2.h"

void TIWForm2::IWTabControl1Page2AsyncShow(web::Control* sender) {
  if (!shown_chart ||
      (shown_chart->from == IWCalendar2->date() && shown_chart->up_to == IWCalendar1->date())) {
    return;
  }
  switch (shown_chart->kind) {
    case ChartKind::kNumberDistribution:
      IWGradButton3AsyncClick(sender);
      break;
    case ChartKind::kCrossSums:
      IWGradButton4AsyncClick(sender);
      break;
    case ChartKind::kOutstandingNumbers:
      IWGradButton2AsyncClick(sender);
      break;
    case ChartKind::kPairs:
      IWGradButton5AsyncClick(sender);
      break;
    case ChartKind::kRunsOfThree:
      DreierAsyncClick(sender);
      break;
  }
}
