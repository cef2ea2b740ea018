// The option steppers (left arrow, edit, right arrow), one row each, in the order the
// options are listed for the user. A row holds everything a stepper is: its controls, its
// handlers, and how its arrows and typed values keep the value within bounds.
#ifndef KUGELWERK_GENERATOR_OPTION_STEPPERS_H_
#define KUGELWERK_GENERATOR_OPTION_STEPPERS_H_

#include <string_view>

#include "generator/option_rules.h"
#include "page/form2.h"

using ClickHandler = void (TIWForm2::*)(web::Control*);
using EditMember = web::Edit* TIWForm2::*;

struct OptionArrow {
  // Only the right arrow of the number of tips tells the user why it stopped.
  enum class AtBound { kSilent, kTipsLimitMessage };

  std::string_view button;
  ArrowRule rule;
  ClickHandler on_click;
  AtBound at_bound = AtBound::kSilent;
};

struct OptionTyped {
  enum class ThenAlso { kNothing, kMinMaxRule };

  TypedRule rule;
  ClickHandler on_change;
  ThenAlso then_also = ThenAlso::kNothing;
};

struct OptionStepperRow {
  EditMember edit;
  std::string_view edit_name;
  std::string_view default_text;
  int max_chars;  // 0: no limit
  // The other end of the cross-sum range, whose value bounds this one; null elsewhere.
  EditMember partner;
  OptionArrow left;
  OptionArrow right;
  OptionTyped typed;
};

// The row of the edit with this name, or of this edit; every edit of the table has one.
const OptionStepperRow& OptionStepperRowOf(std::string_view edit_name);
const OptionStepperRow& OptionStepperRowOf(EditMember edit);

#endif  // KUGELWERK_GENERATOR_OPTION_STEPPERS_H_
