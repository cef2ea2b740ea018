/*
 * Describes every option stepper on TIWForm2 in one constant table and lets the form find a row by
 * edit name or by edit member. A row gives the edit, its name, the default text, a chars value and
 * an optional partner edit. It also holds three rules, each paired with the form handler that
 * fires it: the left arrow, the right arrow, and the check of a typed value. The rule parts are
 * the ArrowRule and TypedRule types that StepArrow and CheckTyped take. Only the two cross-sum
 * edits, Updown2 and Updown15, name each other as partners.
 */
#include "generator/option_steppers.h"

#include <array>
#include <stdexcept>
#include <string>

#include "generator/option_tips_limit.h"

namespace {

using F = TIWForm2;
using enum OptionArrow::AtBound;
using enum OptionTyped::ThenAlso;

// The ends of the cross-sum range keep 30 apart, whichever of them moves.
constexpr OptionBound kPartnerMinus30 = OptionBound::PartnerPlus(-30);
// Updown15 takes this bound as its lower limit, and Updown2 takes kPartnerMinus30 as its upper
// one. With the defaults 80 and 270, the low end may rise to 240 and the high end fall to 110.
constexpr OptionBound kPartnerPlus30 = OptionBound::PartnerPlus(30);

// Builds a left-arrow entry from its button name, lower bound, fallback text and click handler. It
// takes no AtBound, so every left arrow leaves at_bound to OptionArrow's own initializer.
constexpr OptionArrow Left(std::string_view button, OptionBound steps_down_while_above,
                           std::string_view on_non_number, ClickHandler on_click) {
  return {button, {ArrowSide::kLeft, steps_down_while_above, on_non_number}, on_click};
}

// Right arrows are silent at their bound unless a row passes another AtBound. In this table only
// the tip count, Updown9, passes kTipsLimitMessage, with kMaxTips as its bound.
constexpr OptionArrow Right(std::string_view button, OptionBound steps_up_while_below,
                            std::string_view on_non_number, ClickHandler on_click,
                            OptionArrow::AtBound at_bound = kSilent) {
  return {button, {ArrowSide::kRight, steps_up_while_below, on_non_number}, on_click, at_bound};
}

// Bundles the inclusive range and the two replacement texts into a TypedRule. kMinMaxRule is
// passed only by Updown3 and Updown1, the most and fewest numbers shared with other tips, whose
// pair CheckMinMax keeps in order.
constexpr OptionTyped Typed(OptionBound min, OptionBound max, std::string_view otherwise,
                            std::string_view non_number, ClickHandler on_change,
                            OptionTyped::ThenAlso then_also = kNothing) {
  return {{min, max, otherwise, non_number}, on_change, then_also};
}

// clang-format off
// Each row: edit, default, chars, partner;
//   left arrow:  button, steps down while value >, text on a non-number, handler;
//   right arrow: button, steps up while value <, text on a non-number, handler;
//   typed value: accepted from, to, otherwise, not a whole number, handler, then also.
constexpr std::array kRows = {
    OptionStepperRow{&F::Updown2, "Updown2", "80", 3, &F::Updown15,
        Left("IWImageButton35", 1, "80", &F::IWImageButton35AsyncClick),
        Right("IWImageButton36", kPartnerMinus30, "80", &F::IWImageButton36AsyncClick),
        Typed(1, kPartnerMinus30, "0", "0", &F::Updown2AsyncChange)},
    OptionStepperRow{&F::Updown15, "Updown15", "270", 3, &F::Updown2,
        Left("IWImageButton38", kPartnerPlus30, "279", &F::IWImageButton38AsyncClick),
        Right("IWImageButton37", 279, "279", &F::IWImageButton37AsyncClick),
        Typed(kPartnerPlus30, 279, "279", "279", &F::Updown15AsyncChange)},
    OptionStepperRow{&F::Updown16, "Updown16", "2", 3, nullptr,
        Left("IWImageButton41", 1, "1", &F::IWImageButton41AsyncClick),
        Right("IWImageButton42", 7, "1", &F::IWImageButton42AsyncClick),
        Typed(1, 6, "1", "1", &F::Updown16AsyncChange)},
    OptionStepperRow{&F::Updown17, "Updown17", "2", 3, nullptr,
        Left("IWImageButton43", 1, "1", &F::IWImageButton43AsyncClick),
        Right("IWImageButton44", 7, "1", &F::IWImageButton44AsyncClick),
        Typed(1, 6, "1", "1", &F::Updown17AsyncChange)},
    OptionStepperRow{&F::Updown10, "Updown10", "2", 3, nullptr,
        Left("IWImageButton39", 1, "1", &F::IWImageButton39AsyncClick),
        Right("IWImageButton40", 7, "1", &F::IWImageButton40AsyncClick),
        Typed(1, 6, "1", "1", &F::Updown10AsyncChange)},
    OptionStepperRow{&F::UpDown14, "UpDown14", "30", 3, nullptr,
        Left("IWImageButton17", 1, "30", &F::IWImageButton17AsyncClick),
        Right("IWImageButton18", 75, "30", &F::IWImageButton18AsyncClick),
        Typed(1, 75, "30", "30", &F::UpDown14AsyncChange)},
    OptionStepperRow{&F::updown12, "updown12", "30", 3, nullptr,
        Left("IWImageButton15", 1, "30", &F::IWImageButton15AsyncClick),
        Right("IWImageButton16", 75, "30", &F::IWImageButton16AsyncClick),
        Typed(1, 75, "30", "30", &F::updown12AsyncChange)},
    OptionStepperRow{&F::Updown13, "Updown13", "30", 3, nullptr,
        Left("IWImageButton19", 1, "30", &F::IWImageButton19AsyncClick),
        Right("IWImageButton20", 75, "30", &F::IWImageButton20AsyncClick),
        Typed(1, 75, "30", "30", &F::Updown13AsyncChange)},
    OptionStepperRow{&F::Updown6, "Updown6", "5", 1, nullptr,
        Left("IWImageButton23", 3, "6", &F::IWImageButton23AsyncClick),
        Right("IWImageButton24", 7, "6", &F::IWImageButton24AsyncClick),
        Typed(3, 6, "6", "6", &F::Updown6AsyncChange)},
    OptionStepperRow{&F::Updown19, "Updown19", "4", 1, nullptr,
        Left("IWImageButton45", 3, "5", &F::IWImageButton45AsyncClick),
        Right("IWImageButton46", 7, "5", &F::IWImageButton46AsyncClick),
        Typed(3, 6, "6", "5", &F::Updown19AsyncChange)},
    OptionStepperRow{&F::Updown20, "Updown20", "60", 3, nullptr,
        Left("IWImageButton48", 1, "30", &F::IWImageButton48AsyncClick),
        Right("IWImageButton47", 120, "52", &F::IWImageButton47AsyncClick),
        Typed(1, 120, "52", "52", &F::Updown20AsyncChange)},
    OptionStepperRow{&F::Updown21, "Updown21", "3", 1, nullptr,
        Left("IWImageButton49", 2, "4", &F::IWImageButton49AsyncClick),
        Right("IWImageButton50", 7, "4", &F::IWImageButton50AsyncClick),
        Typed(3, 6, "6", "4", &F::Updown21AsyncChange)},
    OptionStepperRow{&F::Updown22, "Updown22", "20", 3, nullptr,
        Left("IWImageButton51", 1, "10", &F::IWImageButton51AsyncClick),
        Right("IWImageButton52", 120, "26", &F::IWImageButton52AsyncClick),
        Typed(1, 120, "26", "26", &F::Updown22AsyncChange)},
    OptionStepperRow{&F::Updown3, "Updown3", "3", 1, nullptr,
        Left("IWImageButton31", 1, "3", &F::IWImageButton31AsyncClick),
        Right("IWImageButton32", 4, "3", &F::IWImageButton32AsyncClick),
        Typed(1, 5, "3", "3", &F::Updown3AsyncChange, kMinMaxRule)},
    OptionStepperRow{&F::Updown1, "Updown1", "1", 1, nullptr,
        Left("IWImageButton34", 0, "1", &F::IWImageButton34AsyncClick),
        Right("IWImageButton33", 4, "1", &F::IWImageButton33AsyncClick),
        Typed(0, 5, "1", "1", &F::Updown1AsyncChange, kMinMaxRule)},
    OptionStepperRow{&F::Updown4, "Updown4", "1", 1, nullptr,
        Left("IWImageButton7", 0, "1", &F::IWImageButton7AsyncClick),
        Right("IWImageButton8", 4, "1", &F::IWImageButton8AsyncClick),
        Typed(0, 5, "1", "1", &F::Updown4AsyncChange)},
    OptionStepperRow{&F::Updown5, "Updown5", "1", 1, nullptr,
        Left("IWImageButton9", 0, "1", &F::IWImageButton9AsyncClick),
        Right("IWImageButton10", 4, "1", &F::IWImageButton10AsyncClick),
        Typed(0, 5, "1", "1", &F::Updown5AsyncChange)},
    OptionStepperRow{&F::updown11, "updown11", "1", 1, nullptr,
        Left("IWImageButton21", 0, "1", &F::IWImageButton21AsyncClick),
        Right("IWImageButton22", 4, "1", &F::IWImageButton22AsyncClick),
        Typed(0, 5, "1", "1", &F::updown11AsyncChange)},
    OptionStepperRow{&F::Updown7, "Updown7", "50", 5, nullptr,
        Left("IWImageButton5", 1, "50", &F::IWImageButton5AsyncClick),
        Right("IWImageButton6", 100, "50", &F::IWImageButton6AsyncClick),
        Typed(1, 100, "50", "50", &F::Updown7AsyncChange)},
    OptionStepperRow{&F::Updown9, "Updown9", "12", 0, nullptr,
        Left("IWImageButton3", 1, "12", &F::IWImageButton3AsyncClick),
        Right("IWImageButton4", kMaxTips, "12", &F::IWImageButton4AsyncClick,
              kTipsLimitMessage),
        Typed(1, kMaxTips, "12", "12", &F::Updown9AsyncChange)},
};
// clang-format on

}  // namespace

// Scans the rows in table order and returns the first whose name matches exactly. The reference
// points into the static table and stays valid for the whole run.
const OptionStepperRow& OptionStepperRowOf(std::string_view edit_name) {
  for (const OptionStepperRow& row : kRows) {
    if (row.edit_name == edit_name) return row;
  }
  // Reaching here means the name is in no row. The exception carries the name, so the failing
  // lookup can be identified.
  throw std::logic_error("no option stepper " + std::string(edit_name));
}

// Same scan, keyed by the member pointer, for handlers that hold the edit rather than its name.
// Both overloads find the same row, because each row's pointer and name denote the same edit.
const OptionStepperRow& OptionStepperRowOf(EditMember edit) {
  for (const OptionStepperRow& row : kRows) {
    if (row.edit == edit) return row;
  }
  // A member pointer has no printable name, so this message cannot say which edit was asked for.
  throw std::logic_error("no option stepper for this edit");
}
