/*
 * Builds the texts of a shown draw: three labels in the layout picked by DrawForm, a line with the
 * date and cross sum, and a sentence naming the numbers. Additional and super numbers and digit
 * runs that the file does not hold are written as "–" or "unbekannt", using the checks from
 * draw_values.h. The six winning numbers are written as they stand.
 */
#include "draws/draw_texts.h"

#include <numeric>
#include <span>

#include "draws/additional_number.h"
#include "draws/draw_values.h"
#include "rtl/date_text.h"

namespace {

// What the texts show for a value the file does not hold.
constexpr char kUnknownText[] = "–";

// Each digit followed by one blank; a number the file does not hold as one "–".
std::string Digits(std::span<const uint8_t> digits) {
  // One unknown digit replaces the whole number with a single "–" and a blank.
  if (!AreKnownDigits(digits)) return std::string(kUnknownText) + ' ';
  std::string text;
  // Digits 6, 4, 0 give "6 4 0 ", with a trailing blank.
  for (uint8_t digit : digits) text += std::to_string(digit) + ' ';
  return text;
}

}  // namespace

DrawTexts ComposeDrawTexts(const DrawRecord& record, DrawForm form) {
  const std::string date8 = rtl::FormatShortWeekdayDate(record.Datum);
  std::string numbers;
  // Each number gets two blanks before it, so 4 and 11 give "  4  11".
  for (int i = 0; i < 6; ++i) numbers += "  " + std::to_string(record.Zahlen[i]);
  DrawTexts texts;
  texts.additional_number = HasAdditionalNumber(record.Datum);
  const std::string additional =
      IsKnownAdditionalNumber(record.Zahlen[6]) ? std::to_string(record.Zahlen[6]) : kUnknownText;
  // Three blanks stand in when the draw's date has no additional number.
  const std::string extra = texts.additional_number ? " Z:" + additional : "   ";
  const std::string super_number =
      IsKnownSuperNumber(record.Zahlen[7]) ? std::to_string(record.Zahlen[7]) : kUnknownText;
  // The cross sum covers only the six winning numbers; for the numbers 4, 11, 19, 27, 33, 45 it is
  // 139.
  const std::string qs =
      std::to_string(std::accumulate(record.Zahlen.begin(), record.Zahlen.begin() + 6, 0));
  const std::string s6 = Digits(record.Super6);
  const std::string s77 = Digits(record.Spiel77);
  switch (form) {
    case DrawForm::kFirstRecord:
      texts.label77 = "Super6:   " + s6;
      texts.label79 = "Spiel77:  " + s77;
      texts.label29 =
          date8 + "   " + numbers + extra + "   S:" + super_number + "            QS: " + qs;
      break;
    case DrawForm::kFound:
      texts.label77 = "Super6: " + date8 + "   " + s6;
      texts.label79 = "Spiel77:  " + date8 + "   " + s77;
      texts.label29 =
          date8 + "  " + numbers + extra + "   S:" + super_number + "            QS: " + qs;
      break;
    case DrawForm::kLastRecord:
      texts.label77 = date8 + "   " + s6;
      texts.label79 = date8 + "   " + s77;
      // Only the last-record form writes the cross sum before the additional and super numbers.
      texts.label29 = date8 + "  " + numbers + "          QS: " + qs + extra + " S:" + super_number;
      break;
  }
  return texts;
}

std::string CrossSumText(double draw_day, int64_t cross_sum) {
  // The caller passes the cross sum already summed, as a 64-bit value.
  return rtl::FormatShortWeekdayDate(draw_day) + "     QS: " + std::to_string(cross_sum);
}

std::string DrawSentence(double draw_day, const std::array<int32_t, 6>& winning,
                         int32_t last_number, bool additional_number) {
  std::string text = "Ziehung vom " + rtl::FormatShortWeekdayDate(draw_day) + ":";
  // Every winning number, the sixth as well, is followed by a comma before the word for the last
  // number.
  for (int32_t number : winning) text += ' ' + std::to_string(number) + ',';
  text += additional_number ? " Zusatzzahl " : " Superzahl ";
  // The last number is checked by the rule for the kind it stands for, additional or super.
  const bool known =
      additional_number ? IsKnownAdditionalNumber(last_number) : IsKnownSuperNumber(last_number);
  return text + (known ? std::to_string(last_number) : "unbekannt");
}
