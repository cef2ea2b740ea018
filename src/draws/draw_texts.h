// The texts that show a draw: the three labels on the options tab and the cross-sum label of
// the draw bar. Their blanks are part of the look the players know; keep them exactly.
#ifndef KUGELWERK_DRAWS_DRAW_TEXTS_H_
#define KUGELWERK_DRAWS_DRAW_TEXTS_H_

#include <array>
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

// The draw as the number pictures show it, in one sentence for screen readers:
// "Ziehung vom Sa 22.08.26: 3, 11, 17, 25, 38, 44, Superzahl 4". `additional_number` names
// the last number the additional number instead of the super number; a number the file does
// not hold is "unbekannt". The labels show such a number as "–".
std::string DrawSentence(double draw_day, const std::array<int32_t, 6>& winning,
                         int32_t last_number, bool additional_number);

#endif  // KUGELWERK_DRAWS_DRAW_TEXTS_H_
