/*
 * Pins down the stepper rules with table-driven cases. Each case names a rule, the edit text, the
 * partner text and the expected outcome, and SCOPED_TRACE labels failures with the texts.
 * Partner-bound cases use the cross-sum offsets of ±30 and the ends of the 32-bit range.
 */
#include "generator/option_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// PartnerPlus stores the offset and marks it relative, so these bounds mean partner − 30 and
// partner + 30.
constexpr OptionBound kPartnerMinus30 = OptionBound::PartnerPlus(-30);
constexpr OptionBound kPartnerPlus30 = OptionBound::PartnerPlus(30);

struct ArrowCase {
  ArrowRule rule;
  const char* text;
  const char* partner;
  std::optional<std::string> written;
  bool stopped;
};

// An arrow moves one step while short of its bound and writes nothing once there. This includes a
// value already beyond it, such as "-4" under a left bound of 1.
TEST(OptionArrow, StepsOneTowardItsBoundAndStopsThere) {
  const ArrowCase cases[] = {
      {{ArrowSide::kLeft, 1, "30"}, "5", "", "4", false},
      {{ArrowSide::kLeft, 1, "30"}, "2", "", "1", false},
      {{ArrowSide::kLeft, 1, "30"}, "1", "", std::nullopt, true},
      {{ArrowSide::kLeft, 1, "30"}, "-4", "", std::nullopt, true},
      {{ArrowSide::kRight, 7, "1"}, "6", "", "7", false},
      {{ArrowSide::kRight, 7, "1"}, "7", "", std::nullopt, true},
      {{ArrowSide::kRight, 7, "1"}, "100", "", std::nullopt, true},
      // A whole number may carry a sign and blanks; the step writes it plainly.
      {{ArrowSide::kLeft, 0, "1"}, " +3 ", "", "2", false},
      {{ArrowSide::kRight, 4, "1"}, "-1", "", "0", false},
      // Anything else is replaced, and is no stop at a bound.
      {{ArrowSide::kLeft, 1, "30"}, "3a", "", "30", false},
      {{ArrowSide::kRight, 120, "52"}, "", "", "52", false},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    const ArrowStep step = StepArrow(c.rule, c.text, c.partner);
    EXPECT_EQ(step.text, c.written);
    EXPECT_EQ(step.stopped_at_bound, c.stopped);
  }
}

// With partner "270", the right arrow's bound is 270 − 30 = 240: "239" steps to "240", and "240"
// stops. The extreme partners check the 64-bit sum: 2147483647 + 30 lies above any int32, so "5"
// already counts as at the left bound.
TEST(OptionArrow, PartnerBoundFollowsThePartnersValue) {
  const ArrowCase cases[] = {
      {{ArrowSide::kRight, kPartnerMinus30, "80"}, "239", "270", "240", false},
      {{ArrowSide::kRight, kPartnerMinus30, "80"}, "240", "270", std::nullopt, true},
      {{ArrowSide::kRight, kPartnerMinus30, "80"}, "219", "250", "220", false},
      {{ArrowSide::kLeft, kPartnerPlus30, "279"}, "111", "80", "110", false},
      {{ArrowSide::kLeft, kPartnerPlus30, "279"}, "110", "80", std::nullopt, true},
      // A partner that is no number stops the arrow like its own text would.
      {{ArrowSide::kRight, kPartnerMinus30, "80"}, "100", "2x", "80", false},
      {{ArrowSide::kLeft, kPartnerPlus30, "279"}, "200", "", "279", false},
      // The offset must not wrap a partner at the ends of the number range.
      {{ArrowSide::kLeft, kPartnerPlus30, "279"}, "5", "2147483647", std::nullopt, true},
      {{ArrowSide::kRight, kPartnerMinus30, "80"}, "5", "-2147483648", std::nullopt, true},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\", partner \"" + c.partner + "\"");
    const ArrowStep step = StepArrow(c.rule, c.text, c.partner);
    EXPECT_EQ(step.text, c.written);
    EXPECT_EQ(step.stopped_at_bound, c.stopped);
  }
}

TEST(OptionArrow, StepBeyondTheIntegerRangeIsWrittenNotWrapped) {
  const ArrowRule rule{ArrowSide::kLeft, kPartnerMinus30, "80"};
  // Partner −2147483648 minus 30 puts the bound below the value, so the left arrow steps. The step
  // is computed in 64 bits and written as "-2147483649", one past the int32 minimum.
  EXPECT_EQ(StepArrow(rule, "-2147483648", "-2147483648").text, "-2147483649");
}

struct TypedCase {
  TypedRule rule;
  const char* text;
  const char* partner;
  std::optional<std::string_view> replaced_by;
};

TEST(OptionTyped, OutOfRangeAndNonNumbersTakeTheirOwnTexts) {
  // Rules are built positionally as min, max, out-of-range text and non-number text. kLow caps at
  // partner − 30, so "241" against "270" exceeds 240 and becomes "0". "4.0" is no whole number and
  // takes kVotes' "5".
  const TypedRule kVotes{3, 6, "6", "5"};
  const TypedRule kLow{1, kPartnerMinus30, "0", "0"};
  const TypedRule kHigh{kPartnerPlus30, 279, "279", "279"};
  const TypedCase cases[] = {
      {kVotes, "3", "", std::nullopt},  {kVotes, "6", "", std::nullopt},
      {kVotes, " 4", "", std::nullopt}, {kVotes, "2", "", "6"},
      {kVotes, "9", "", "6"},           {kVotes, "vier", "", "5"},
      {kVotes, "4.0", "", "5"},         {kLow, "240", "270", std::nullopt},
      {kLow, "241", "270", "0"},        {kLow, "0", "270", "0"},
      {kLow, "100", "abc", "0"},        {kHigh, "250", "80", std::nullopt},
      {kHigh, "109", "80", "279"},      {kHigh, "300", "80", "279"},
      {kHigh, "250", "-", "279"},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\", partner \"" + c.partner + "\"");
    EXPECT_EQ(CheckTyped(c.rule, c.text, c.partner), c.replaced_by);
  }
}

TEST(OptionMinMax, OnlyAMinimumAboveTheMaximumIsLowered) {
  // Equal values are kept: only a minimum strictly above the maximum asks for lowering. A text
  // that fails to parse wins over that comparison.
  EXPECT_EQ(CheckMinMax("2", "3"), MinMaxOutcome::kKeep);
  EXPECT_EQ(CheckMinMax("3", "3"), MinMaxOutcome::kKeep);
  EXPECT_EQ(CheckMinMax("0", " 1"), MinMaxOutcome::kKeep);
  EXPECT_EQ(CheckMinMax("4", "3"), MinMaxOutcome::kLowerMinimum);
  EXPECT_EQ(CheckMinMax("x", "3"), MinMaxOutcome::kNoNumber);
  EXPECT_EQ(CheckMinMax("1", ""), MinMaxOutcome::kNoNumber);
}

}  // namespace
