// The version of the draw history a request reads: equal for equal draw files, different as
// soon as one record differs. Pictures made from the draws are kept under it.
#ifndef KUGELWERK_CHARTS_HISTORY_VERSION_H_
#define KUGELWERK_CHARTS_HISTORY_VERSION_H_

#include <cstdint>

#include "draws/draw_file.h"

// A hash of every field of every record; a few hundredths of a millisecond for the whole
// history, against the reading of the file that each request does anyway.
uint64_t HistoryVersion(const DrawSnapshot& snapshot);

#endif  // KUGELWERK_CHARTS_HISTORY_VERSION_H_
