// How the hit balance names its results: a short title for a table's head and the full name.
#ifndef KUGELWERK_BALANCE_RESULT_TEXTS_H_
#define KUGELWERK_BALANCE_RESULT_TEXTS_H_

#include "balance/hit_balance.h"

struct ResultTexts {
  const char* title;  // "5+ZZ"
  const char* full;   // "5 Richtige + Zusatzzahl"
};

const ResultTexts& TextsOf(Result result);

// "Gewinnklasse 3: 5 Richtige + Superzahl" for class 1 to 9.
const char* PrizeClassName(int prize_class);

#endif  // KUGELWERK_BALANCE_RESULT_TEXTS_H_
