// Draws before 04.05.2013 came with an additional number (Zusatzzahl); from that day on the
// super number took its place, and the additional-number byte of a record means nothing.
#ifndef KUGELWERK_DRAWS_ADDITIONAL_NUMBER_H_
#define KUGELWERK_DRAWS_ADDITIONAL_NUMBER_H_

// `draw_day` is a day count; a date that is not a number has no additional number.
bool HasAdditionalNumber(double draw_day);

#endif  // KUGELWERK_DRAWS_ADDITIONAL_NUMBER_H_
