#include "generator/recent_draws_of_page.h"

#include <optional>

#include "draws/draw_values.h"
#include "draws/draw_walk.h"

namespace {

DrawValues ShownDraw(const TIWForm2& page) {
  DrawValues values;
  for (std::size_t i = 1; i <= page.Zahl.size(); ++i) {
    values[i - 1] = static_cast<uint8_t>(page.Zahl[i]);
  }
  return values;
}

// What showing a draw on the way back leaves that selecting the evaluation date again does
// not write anew: the draw fields, the address of a ball picture the later draw hides (only
// known numbers get theirs), and the win sound of a tip that won against the draw.
void LeaveTracesOf(TIWForm2& page, const DrawRecord& record) {
  page.LoadDraw(record);
  if (IsKnownAdditionalNumber(page.Zahl[7])) {
    page.Zahl7->SetSrc(page.BallPictureAddress(page.Zahl[7]));
  }
  if (IsKnownSuperNumber(page.Zahl[8])) {
    page.Zahl8->SetSrc(page.BallPictureAddress(page.Zahl[8]));
  }
  page.Komplettcheck();
}

}  // namespace

RecentDraws ClickBackToRecentDraws(TIWForm2& page) {
  RecentDraws recent;
  recent.draws[kLastDraw] = ShownDraw(page);
  page.IWImageButton1AsyncClick(page.IWImageButton1);
  recent.draws[kSecondLastDraw] = ShownDraw(page);
  page.IWImageButton1AsyncClick(page.IWImageButton1);
  recent.draws[kThirdLastDraw] = ShownDraw(page);
  return recent;
}

RecentDraws WalkBackToRecentDraws(TIWForm2& page) {
  const DrawSnapshot& draws = page.Draws();
  const std::optional<WalkBack> walk = WalkBackTwice(draws, page.IWCalendar1->date());
  if (!walk) return ClickBackToRecentDraws(page);
  RecentDraws recent;
  recent.draws[kLastDraw] = ShownDraw(page);
  LeaveTracesOf(page, draws.records[walk->records[0]]);
  recent.draws[kSecondLastDraw] = ShownDraw(page);
  LeaveTracesOf(page, draws.records[walk->records[1]]);
  recent.draws[kThirdLastDraw] = ShownDraw(page);
  if (walk->calendar_moved) page.IWCalendar1->ShowMonthOfDate();
  return recent;
}
