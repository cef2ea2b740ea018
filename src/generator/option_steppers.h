// The option steppers (left arrow, edit, right arrow), one row each, in the order the
// options are listed for the user.
#ifndef KUGELWERK_GENERATOR_OPTION_STEPPERS_H_
#define KUGELWERK_GENERATOR_OPTION_STEPPERS_H_

#include <span>
#include <string_view>

#include "page/form2.h"

using ClickHandler = void (TIWForm2::*)(web::Control*);

struct OptionStepperRow {
  web::Edit* TIWForm2::*edit;
  std::string_view edit_name;
  std::string_view default_text;
  int max_chars;  // 0: no limit
  std::string_view left_button;
  std::string_view right_button;
  ClickHandler on_left;
  ClickHandler on_right;
  ClickHandler on_change;
};

std::span<const OptionStepperRow> OptionStepperRows();
// The row of the edit with this name; every edit of the table has one.
const OptionStepperRow& OptionStepperRowOf(std::string_view edit_name);

#endif  // KUGELWERK_GENERATOR_OPTION_STEPPERS_H_
