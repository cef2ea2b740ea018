// The draw records a generation run reads statistics and draw windows from.
#ifndef KUGELWERK_GENERATOR_RUN_RECORDS_H_
#define KUGELWERK_GENERATOR_RUN_RECORDS_H_

#include <vector>

#include "draws/draw_file.h"

// The snapshot's records; throws std::runtime_error (an input/output error that ends the
// run) when the draw file is missing or unreadable. Asked only when the records are needed,
// so a run that reads no statistic and no draw window gets along without the file.
const std::vector<DrawRecord>& RunRecords(const DrawSnapshot& draws);

#endif  // KUGELWERK_GENERATOR_RUN_RECORDS_H_
