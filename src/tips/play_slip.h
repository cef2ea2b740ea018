// The play slip: the tips drawn as the Tippfelder of a Normalschein, twelve a page (A4
// landscape, two rows of six), each a 7 × 7 grid of the numbers 1 to 49 with the tip's six
// numbers crossed and the tip's number above it, as a PDF for copying onto the real slip.
// Fields without a tip stay empty, as on paper.
#ifndef KUGELWERK_TIPS_PLAY_SLIP_H_
#define KUGELWERK_TIPS_PLAY_SLIP_H_

#include <span>
#include <string>

#include "evaluation/hit_count.h"

inline constexpr int kFieldsPerSlip = 12;

struct SlipTip {
  int number;          // the tip's number in the grid, from 1
  SixNumbers numbers;  // six distinct numbers from 1 to 49
};

// The PDF's bytes: as many pages as it takes for `tips`, at least one; `today` (a day count)
// is printed as the slip's date.
std::string PlaySlipPdf(std::span<const SlipTip> tips, double today);

#endif  // KUGELWERK_TIPS_PLAY_SLIP_H_
