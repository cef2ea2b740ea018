// The short-term check of a candidate tip against the draws of the last weeks, done the way
// the page checks a tip: each draw of the window is loaded and run through the ticket check.
// The generator's candidate tests ask the same question through FirstWindowHit, which gives
// the same answer without touching the page.
#include <string>

#include "evaluation/short_term_window.h"
#include "page/form2.h"

bool TIWForm2::kurzzeitCheck(int32_t Tip1, int32_t Tip2, int32_t tip3, int32_t tip4, int32_t tip5,
                             int32_t tip6, int32_t Tipptest, int32_t Ziehzahl) {
  const std::vector<DrawRecord>& records = RecordsOrThrow(Draws());
  dfb = IWCalendar1->date();
  const ShortTermWindow window{dfb, Ziehzahl};
  const std::string t1 = std::to_string(Tip1), t2 = std::to_string(Tip2), t3 = std::to_string(tip3),
                    t4 = std::to_string(tip4), t5 = std::to_string(tip5), t6 = std::to_string(tip6);
  for (const DrawRecord& record : records) {
    if (!window.Contains(record.Datum)) continue;
    LoadDraw(record);
    Zettelcheck(t1, t2, t3, t4, t5, t6, 0);
    if (Gewinn >= Tipptest) return false;
  }
  return true;
}
