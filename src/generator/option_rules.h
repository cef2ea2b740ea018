// How an option stepper answers its arrows and typed values, on the texts alone: every
// value lives only as the text of its edit and is read as a whole number when used.
#ifndef KUGELWERK_GENERATOR_OPTION_RULES_H_
#define KUGELWERK_GENERATOR_OPTION_RULES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A limit of an option value: a fixed number, or the value of the partner edit plus an
// offset (the two ends of the cross-sum range keep 30 apart).
struct OptionBound {
  // Implicit, so that the tables of fixed limits read as plain numbers.
  constexpr OptionBound(int32_t fixed) : number(fixed) {}
  static constexpr OptionBound PartnerPlus(int32_t offset) {
    OptionBound bound(offset);
    bound.of_partner = true;
    return bound;
  }

  int32_t number;
  bool of_partner = false;
};

enum class ArrowSide { kLeft, kRight };

struct ArrowRule {
  ArrowSide side;
  // The left arrow steps down while the value is above it, the right one up while below.
  OptionBound bound;
  // Written into the edit when a text the arrow reads is no whole number.
  std::string_view on_non_number;
};

struct ArrowStep {
  std::optional<std::string> text;  // the edit's new text; none: it stays
  bool stopped_at_bound = false;    // a whole number that the bound kept where it was
};

// One click of an arrow on an edit holding `text`; `partner_text` is read only when the
// bound is the partner's.
ArrowStep StepArrow(const ArrowRule& rule, std::string_view text, std::string_view partner_text);

struct TypedRule {
  OptionBound min;  // inclusive
  OptionBound max;  // inclusive
  std::string_view otherwise;
  std::string_view non_number;
};

// The text that replaces a typed `text`; none: it stays as typed.
std::optional<std::string_view> CheckTyped(const TypedRule& rule, std::string_view text,
                                           std::string_view partner_text);

enum class MinMaxOutcome { kKeep, kLowerMinimum, kNoNumber };

// The fewest shared numbers may not exceed the most: typing into either edit lowers the
// minimum to the maximum, and never raises the maximum.
MinMaxOutcome CheckMinMax(std::string_view minimum, std::string_view maximum);

#endif  // KUGELWERK_GENERATOR_OPTION_RULES_H_
