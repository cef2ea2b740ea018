// The three draws a generation holds its tips against, read from the page: the draw it shows,
// and the two that two clicks on the previous-draw button show. The run selects the evaluation
// date again afterwards, which writes nearly all that the clicks wrote anew.
#ifndef KUGELWERK_GENERATOR_RECENT_DRAWS_OF_PAGE_H_
#define KUGELWERK_GENERATOR_RECENT_DRAWS_OF_PAGE_H_

#include "generator/recent_draws.h"
#include "page/form2.h"

// By the clicks themselves: the page is left on the third draw.
RecentDraws ClickBackToRecentDraws(TIWForm2& page);

// The same draws, and the page left so that selecting its evaluation date again leaves it
// exactly as after the clicks, without the clicks' runs of the selection where the history
// tells where they go; by the clicks where it does not.
RecentDraws WalkBackToRecentDraws(TIWForm2& page);

#endif  // KUGELWERK_GENERATOR_RECENT_DRAWS_OF_PAGE_H_
