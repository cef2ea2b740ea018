/*
 * Implements the stepper rules on edit texts. Each function parses its texts as whole numbers,
 * resolves fixed or partner-relative bounds, and reports what should replace the text.
 */
#include "generator/option_rules.h"

#include "rtl/whole_number.h"

namespace {

// 64 bits: a partner holding an extreme value must not overflow its offset.
std::optional<int64_t> Resolve(OptionBound bound, std::string_view partner_text) {
  if (!bound.of_partner) return bound.number;
  const std::optional<int32_t> partner = rtl::ParseWholeNumber(partner_text);
  if (!partner) return std::nullopt;
  // Partner "270" with PartnerPlus(-30) gives 240. A partner of 2147483647 plus 30 stays exact in
  // 64 bits.
  return int64_t{*partner} + bound.number;
}

}  // namespace

ArrowStep StepArrow(const ArrowRule& rule, std::string_view text, std::string_view partner_text) {
  const std::optional<int32_t> value = rtl::ParseWholeNumber(text);
  const std::optional<int64_t> bound = Resolve(rule.bound, partner_text);
  // An unreadable partner counts like an unreadable value: the fallback text is written.
  if (!value || !bound) return {std::string(rule.on_non_number)};
  const bool left = rule.side == ArrowSide::kLeft;
  // A value at or past the bound is left unchanged rather than pulled back, so "-4" under a left
  // bound of 1 stops.
  if (left ? *value <= *bound : *value >= *bound) return {std::nullopt, true};
  return {std::to_string(int64_t{*value} + (left ? -1 : 1))};
}

std::optional<std::string_view> CheckTyped(const TypedRule& rule, std::string_view text,
                                           std::string_view partner_text) {
  const std::optional<int32_t> value = rtl::ParseWholeNumber(text);
  const std::optional<int64_t> min = Resolve(rule.min, partner_text);
  const std::optional<int64_t> max = Resolve(rule.max, partner_text);
  if (!value || !min || !max) return rule.non_number;
  if (*value < *min || *value > *max) return rule.otherwise;
  return std::nullopt;
}

MinMaxOutcome CheckMinMax(std::string_view minimum, std::string_view maximum) {
  const std::optional<int32_t> min = rtl::ParseWholeNumber(minimum);
  const std::optional<int32_t> max = rtl::ParseWholeNumber(maximum);
  if (!min || !max) return MinMaxOutcome::kNoNumber;
  return *min > *max ? MinMaxOutcome::kLowerMinimum : MinMaxOutcome::kKeep;
}
