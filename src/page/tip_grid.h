// The tip grid IWGrid1, the store of the tips: one row a tip, its columns and colours.
#ifndef KUGELWERK_PAGE_TIP_GRID_H_
#define KUGELWERK_PAGE_TIP_GRID_H_

#include <string>

// Columns, counted from 0.
inline constexpr int kLabelColumn = 0;        // "1.", "2.", ...; its background is the keep mark
inline constexpr int kFirstNumberColumn = 1;  // the six numbers stand in columns 1 to 6
inline constexpr int kTipNumbers = 6;
inline constexpr int kEditIconColumn = 7;
inline constexpr int kHitCountColumn = 8;
inline constexpr int kCrossSumColumn = 9;
inline constexpr int kTipGridColumns = 10;

// The most tips the web edition holds: the generator's, the cookies' and the stepper's limit.
inline constexpr int kMaxTips = 48;

inline constexpr unsigned kHitColour = 0x00FF00;         // lime: a hit, a winning row
inline constexpr unsigned kAdditionalColour = 0xFF0000;  // red: the additional number was hit
inline constexpr unsigned kKeepMark = 0xFF0000;          // red label: the run keeps the row
inline constexpr unsigned kEvenRowColour = 0xADD8E6;     // light blue: rows 0, 2, 4, ...
inline constexpr unsigned kOddRowColour = 0xE6E6FA;      // lavender: rows 1, 3, 5, ...

// What the hit colours tell, in words for screen readers.
inline constexpr char kHitNote[] = "Treffer";
inline constexpr char kAdditionalNote[] = "mit Zusatzzahl";

// The name of a row's keep cell: which tip, and whether the next run keeps it.
inline std::string KeepCellName(int row, bool kept) {
  return "Tipp " + std::to_string(row + 1) + (kept ? " behalten: ja" : " behalten: nein");
}

inline constexpr unsigned RowColour(int row) {
  return row % 2 == 0 ? kEvenRowColour : kOddRowColour;
}

#endif  // KUGELWERK_PAGE_TIP_GRID_H_
