// The complete check: every tip in the grid against the shown draw, with hit counts, the
// winning rows' colours and the win sound.
#include <string>

#include "page/form2.h"
#include "page/tip_grid.h"

namespace {

constexpr int kWinningHits = 3;
// Served beside the page by this server.
constexpr char kWinSound[] = "/yippee.mp3";

}  // namespace

void TIWForm2::Komplettcheck() {
  Farbezurueck();
  // Off unless this check finds a winning row: a sound left on would play on every answer.
  IWAudio1->SetAutoPlay(false);
  for (int row = 0; row < IWGrid1->RowCount(); ++row) {
    const auto text = [&](int col) -> const std::string& { return IWGrid1->Cell(row, col).text; };
    Zettelcheck(text(1), text(2), text(3), text(4), text(5), text(6), row);
    IWGrid1->MutableCell(row, kHitCountColumn).text = std::to_string(Gewinn);
    if (Gewinn >= kWinningHits) {
      IWAudio1->SetAutoPlay(true);
      IWAudio1->SetSrc(kWinSound);
      ZelleBG(row, kHitCountColumn, kHitColour);
    } else {
      ZelleBG(row, kHitCountColumn,
              static_cast<unsigned>(IWGrid1->Cell(row, kEditIconColumn).background));
    }
    if (Zusatz) {
      web::GridCell& count = IWGrid1->MutableCell(row, kHitCountColumn);
      count.background = kAdditionalColour;
      count.note = kAdditionalNote;
    }
  }
}
