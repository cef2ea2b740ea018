// The options of a generation run, read off the page's option controls when the run needs
// them. A value edit is read only while its check box is checked.
#ifndef KUGELWERK_GENERATOR_RUN_OPTIONS_H_
#define KUGELWERK_GENERATOR_RUN_OPTIONS_H_

#include <cstdint>

#include "generator/number_pool.h"
#include "generator/tip_filters.h"
#include "page/form2.h"

// An option edit's value. Throws std::invalid_argument for a text that is not a whole
// number, which ends the run where it is read.
int32_t OptionValue(const web::Edit& edit);

// Attempts per tip: Updown7 in thousands.
int32_t AttemptsPerTip(const TIWForm2& page);

PoolOptions ReadPoolOptions(const TIWForm2& page);
FilterOptions ReadFilterOptions(const TIWForm2& page);

#endif  // KUGELWERK_GENERATOR_RUN_OPTIONS_H_
