// The texts that show a draw: the three labels on the options tab and the cross-sum label of
// the draw bar. Their blanks are part of the look the players know; keep them exactly.
#ifndef KUGELWERK_DRAWS_DRAW_TEXTS_H_
#define KUGELWERK_DRAWS_DRAW_TEXTS_H_

#include <cstdint>
#include <string>

#include "draws/draw_record.h"
#include "draws/draw_scan.h"

struct DrawTexts {
  std::string label29;  // date, numbers, additional and super number, cross sum
  std::string label77;  // Super 6
  std::string label79;  // Spiel 77
  // The draw has an additional number: its picture is shown and the super number's hidden.
  bool additional_number = false;
};

// Throws std::out_of_range when the record's date is no calendar date.
DrawTexts ComposeDrawTexts(const DrawRecord& record, DrawForm form);

// "Sa 22.09.12     QS: 139"
std::string CrossSumText(double draw_day, int64_t cross_sum);

#endif  // KUGELWERK_DRAWS_DRAW_TEXTS_H_
