// The options of a generation run, read off the page's option controls when the run needs
// them. A value edit is read only while its check box is checked.
#ifndef KUGELWERK_GENERATOR_RUN_OPTIONS_H_
#define KUGELWERK_GENERATOR_RUN_OPTIONS_H_

#include <cstdint>

#include "generator/number_pool.h"
#include "generator/option_steppers.h"
#include "generator/tip_filters.h"
#include "page/form2.h"

// An option edit's value, held to what its change handler accepts: whatever the browser
// sent, a text out of range or no number is read as the handler would have replaced it, so
// no posted value buys more work than the page's own bounds allow.
int32_t OptionValue(const TIWForm2& page, EditMember edit);

// Attempts per tip: Updown7 in thousands.
int32_t AttemptsPerTip(const TIWForm2& page);

PoolOptions ReadPoolOptions(const TIWForm2& page);
FilterOptions ReadFilterOptions(const TIWForm2& page);

#endif  // KUGELWERK_GENERATOR_RUN_OPTIONS_H_
