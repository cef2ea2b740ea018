// The colours of the tip grid's check marks.
#ifndef KUGELWERK_EVALUATION_GRID_COLOURS_H_
#define KUGELWERK_EVALUATION_GRID_COLOURS_H_

inline constexpr unsigned kHitColour = 0x00FF00;         // lime: a hit, a winning row
inline constexpr unsigned kAdditionalColour = 0xFF0000;  // red: the additional number was hit
inline constexpr unsigned kEvenRowColour = 0xADD8E6;     // light blue: rows 0, 2, 4, ...
inline constexpr unsigned kOddRowColour = 0xE6E6FA;      // lavender: rows 1, 3, 5, ...

inline constexpr unsigned RowColour(int row) {
  return row % 2 == 0 ? kEvenRowColour : kOddRowColour;
}

#endif  // KUGELWERK_EVALUATION_GRID_COLOURS_H_
