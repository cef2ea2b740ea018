// The version of a draw history: equal for equal draw files, different as soon as one record
// differs. Worked out once when a file is decoded; pictures made from the draws are kept under it.
#ifndef KUGELWERK_DRAWS_HISTORY_VERSION_H_
#define KUGELWERK_DRAWS_HISTORY_VERSION_H_

#include <cstdint>
#include <span>

#include "draws/draw_record.h"

// A hash of every field of every record.
uint64_t HistoryVersion(std::span<const DrawRecord> records);

#endif  // KUGELWERK_DRAWS_HISTORY_VERSION_H_
