// The number picker is left out of the snapshot: its ticks last one edit of one tip.
#include "page/page_restore.h"

#include <array>
#include <string>

#include "page/page_snapshot.h"
#include "page/snapshot_controls.h"
#include "page/tip_grid.h"
#include "tips/tip_rows.h"
#include "web/html.h"

namespace {

constexpr char kRestoredNote[] =
    "Ihre Sitzung war abgelaufen. Tipps und Einstellungen wurden wiederhergestellt.";
constexpr char kRefusedNote[] =
    "Ihre Sitzung war abgelaufen. Die im Browser gespeicherten Tipps und Einstellungen waren "
    "ungültig und wurden nicht übernommen; die Seite beginnt neu.";
constexpr char kNothingKeptNote[] =
    "Ihre Sitzung war abgelaufen. Tipps und Einstellungen konnten nicht wiederhergestellt "
    "werden; die Seite beginnt neu.";

bool Kept(const web::Grid& grid, int row) {
  return grid.Cell(row, kLabelColumn).background == static_cast<int>(kKeepMark);
}

// The number picker's state lasts only while it is open; the choice of a wheel's numbers shows
// the edit SystemZahlen, which is kept and fills it again.
std::array<const web::Control*, 2> LeftOut(const TIWForm2& page) {
  return {page.IWFrame31, page.SystemAuswahl};
}

std::vector<SnapshotTip> TipsOfPage(const TIWForm2& page) {
  std::vector<SnapshotTip> tips;
  for (int row = 0; row < page.IWGrid1->RowCount(); ++row) {
    // Only a tampered cookie puts a row into the grid that is no tip; it is not kept.
    if (auto tip = TipOfTexts(TipInRow(*page.IWGrid1, row), Kept(*page.IWGrid1, row))) {
      tips.push_back(*tip);
    }
  }
  return tips;
}

}  // namespace

void MarkKeptState(TIWForm2& page) {
  MarkKeptControls(page, LeftOut(page));
  page.IWGrid1->MarkKept(web::Control::KeptIn::kServerOnly);  // the tips and their keep marks
}

std::string SnapshotOfPage(const TIWForm2& page) {
  PageSnapshot snapshot;
  snapshot.controls = ReadControlValues(page);
  snapshot.tips = TipsOfPage(page);
  return EncodeSnapshot(snapshot);
}

bool RestorePage(TIWForm2& page, std::string_view text) {
  const std::optional<PageSnapshot> snapshot = DecodeSnapshot(text);
  if (!snapshot) return false;
  std::vector<TipTexts> tips;
  for (const SnapshotTip& tip : snapshot->tips) {
    TipTexts texts;
    for (int place = 0; place < kTipNumbers; ++place) {
      texts[place] = std::to_string(tip.numbers[place]);
    }
    tips.push_back(texts);
  }
  ReplaceTipsInGrid(*page.IWGrid1, tips);
  for (int row = 0; row < page.IWGrid1->RowCount(); ++row) {
    if (snapshot->tips[row].kept) {
      page.IWGrid1->MutableCell(row, kLabelColumn).background = static_cast<int>(kKeepMark);
    }
  }
  if (!WriteControlValues(page, LeftOut(page), snapshot->controls)) return false;
  // The evaluation date picks the draw anew, and the tips are checked against it, also
  // where the calendar already stood on the restored date.
  page.IWCalendar1DateChange(page.IWCalendar1->date());
  return true;
}

void NoteRestore(TIWForm2& page, web::RestoreNote note) {
  switch (note) {
    case web::RestoreNote::kRestored:
      page.Status->SetText(web::EscapeHtml(kRestoredNote));
      return;
    case web::RestoreNote::kRefused:
      page.Status->SetText(web::EscapeHtml(kRefusedNote));
      return;
    case web::RestoreNote::kNothingKept:
      page.Status->SetText(web::EscapeHtml(kNothingKeptNote));
      return;
  }
}

web::PageKeeping MainPageKeeping() {
  web::PageKeeping keeping;
  keeping.snapshot = [](const web::Page& page) {
    return SnapshotOfPage(static_cast<const TIWForm2&>(page));
  };
  keeping.own_fields = [](const web::Page& page) {
    return EncodeSnapshotOwnFields(TipsOfPage(static_cast<const TIWForm2&>(page)));
  };
  keeping.restore = [](web::Page& page, std::string_view snapshot) {
    return RestorePage(static_cast<TIWForm2&>(page), snapshot);
  };
  keeping.note = [](web::Page& page, web::RestoreNote note) {
    NoteRestore(static_cast<TIWForm2&>(page), note);
  };
  return keeping;
}
