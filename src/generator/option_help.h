// What each generation option does to the tips, in the words the page shows a player: as
// the tooltip of the option's controls and in the bubble of the "?" beside it. The texts
// follow what the generator does (number pool, tip filters, run), not only the captions.
#ifndef KUGELWERK_GENERATOR_OPTION_HELP_H_
#define KUGELWERK_GENERATOR_OPTION_HELP_H_

#include <array>
#include <span>
#include <string_view>

struct OptionHelp {
  // The control the "?" stands beside: the option's check box, or the label of a stepper
  // that has none.
  std::string_view control;
  // What the help is about, for the spoken name of the "?" ("Hilfe: ...").
  std::string_view topic;
  std::string_view text;
  // The option's stepper edits, which show the same tooltip.
  std::array<std::string_view, 2> edits;
};

// Every option's help, one row an option.
std::span<const OptionHelp> OptionHelps();

// The help of the option whose "?" stands beside `control`; null for any other control.
const OptionHelp* OptionHelpOf(std::string_view control);

#endif  // KUGELWERK_GENERATOR_OPTION_HELP_H_
