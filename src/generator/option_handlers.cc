// The arrow and change handlers of the option steppers. Each handler names its edit and
// side; what it does is in the edit's row of the stepper table.
#include <string>
#include <string_view>
#include <utility>

#include "generator/option_rules.h"
#include "generator/option_steppers.h"
#include "generator/option_tips_limit.h"
#include "page/form2.h"

namespace {

using F = TIWForm2;
using enum ArrowSide;

// Gives an empty view when the row has no partner edit, otherwise the partner's current text read
// through the member pointer.
std::string_view PartnerText(const TIWForm2& page, const OptionStepperRow& row) {
  return row.partner == nullptr ? std::string_view() : (page.*row.partner)->text();
}

// One arrow click: takes the row's left or right arrow, lets StepArrow work out the new text from
// the edit's text and the partner's, writes it only when a text comes back, and sets the status to
// the tips-limit message only when the step stopped at a bound and this arrow asks for that
// message.
void ClickArrow(TIWForm2& page, EditMember member, ArrowSide side) {
  const OptionStepperRow& row = OptionStepperRowOf(member);
  const OptionArrow& arrow = side == kLeft ? row.left : row.right;
  web::Edit& edit = *(page.*member);
  ArrowStep step = StepArrow(arrow.rule, edit.text(), PartnerText(page, row));
  if (step.text) edit.SetText(std::move(*step.text));
  if (step.stopped_at_bound && arrow.at_bound == OptionArrow::AtBound::kTipsLimitMessage) {
    page.Status->SetText(TipsLimitMessageHtml());
  }
}

// One typed change: the row's rule may return a replacement, written before anything else; only
// rows whose typed.then_also is kMinMaxRule go on to compare Updown1 with Updown3.
void ChangeTyped(TIWForm2& page, EditMember member) {
  const OptionStepperRow& row = OptionStepperRowOf(member);
  web::Edit& edit = *(page.*member);
  if (const auto replacement = CheckTyped(row.typed.rule, edit.text(), PartnerText(page, row))) {
    edit.SetText(std::string(*replacement));
  }
  if (row.typed.then_also != OptionTyped::ThenAlso::kMinMaxRule) return;
  // Runs on the texts as just corrected, so a replaced value takes part as well.
  switch (CheckMinMax(page.Updown1->text(), page.Updown3->text())) {
    case MinMaxOutcome::kKeep:
      return;
    // Updown1 takes Updown3's text, whichever of the two edits was changed.
    case MinMaxOutcome::kLowerMinimum:
      page.Updown1->SetText(page.Updown3->text());
      return;
    // Only the edit just changed takes its row's non-number text; the other of the two is left as
    // it is.
    case MinMaxOutcome::kNoNumber:
      edit.SetText(std::string(row.typed.rule.non_number));
      return;
  }
}

}  // namespace

// Each arrow button passes its edit and side. Button numbers do not follow the edits, and for
// Updown15, Updown20 and Updown1 the higher number is the left arrow, so swapping a pair here
// turns those arrows around.
void TIWForm2::IWImageButton35AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown2, kLeft); }
void TIWForm2::IWImageButton36AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown2, kRight); }
void TIWForm2::IWImageButton38AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown15, kLeft); }
void TIWForm2::IWImageButton37AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown15, kRight); }
void TIWForm2::IWImageButton41AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown16, kLeft); }
void TIWForm2::IWImageButton42AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown16, kRight); }
void TIWForm2::IWImageButton43AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown17, kLeft); }
void TIWForm2::IWImageButton44AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown17, kRight); }
void TIWForm2::IWImageButton39AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown10, kLeft); }
void TIWForm2::IWImageButton40AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown10, kRight); }
void TIWForm2::IWImageButton17AsyncClick(web::Control*) { ClickArrow(*this, &F::UpDown14, kLeft); }
void TIWForm2::IWImageButton18AsyncClick(web::Control*) { ClickArrow(*this, &F::UpDown14, kRight); }
// updown12, UpDown14 and Updown13 hold the percentages that PoolOptions keeps for often_drawn,
// rarely_drawn and outstanding; their spelling differs from the other edits' and must match the
// members exactly.
void TIWForm2::IWImageButton15AsyncClick(web::Control*) { ClickArrow(*this, &F::updown12, kLeft); }
void TIWForm2::IWImageButton16AsyncClick(web::Control*) { ClickArrow(*this, &F::updown12, kRight); }
void TIWForm2::IWImageButton19AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown13, kLeft); }
void TIWForm2::IWImageButton20AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown13, kRight); }
void TIWForm2::IWImageButton23AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown6, kLeft); }
void TIWForm2::IWImageButton24AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown6, kRight); }
void TIWForm2::IWImageButton45AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown19, kLeft); }
void TIWForm2::IWImageButton46AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown19, kRight); }
void TIWForm2::IWImageButton48AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown20, kLeft); }
void TIWForm2::IWImageButton47AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown20, kRight); }
void TIWForm2::IWImageButton49AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown21, kLeft); }
void TIWForm2::IWImageButton50AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown21, kRight); }
void TIWForm2::IWImageButton51AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown22, kLeft); }
void TIWForm2::IWImageButton52AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown22, kRight); }
// Arrow clicks on Updown3 and Updown1 go through ClickArrow alone, which never calls CheckMinMax;
// the min-max outcomes are handled only on a typed change.
void TIWForm2::IWImageButton31AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown3, kLeft); }
void TIWForm2::IWImageButton32AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown3, kRight); }
void TIWForm2::IWImageButton34AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown1, kLeft); }
void TIWForm2::IWImageButton33AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown1, kRight); }
// Updown4, Updown5 and updown11 are the limits of the last, second-last and third-last draw that
// PoolOptions::without_draw refers to.
void TIWForm2::IWImageButton7AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown4, kLeft); }
void TIWForm2::IWImageButton8AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown4, kRight); }
void TIWForm2::IWImageButton9AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown5, kLeft); }
void TIWForm2::IWImageButton10AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown5, kRight); }
void TIWForm2::IWImageButton21AsyncClick(web::Control*) { ClickArrow(*this, &F::updown11, kLeft); }
void TIWForm2::IWImageButton22AsyncClick(web::Control*) { ClickArrow(*this, &F::updown11, kRight); }
void TIWForm2::IWImageButton5AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown7, kLeft); }
void TIWForm2::IWImageButton6AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown7, kRight); }
void TIWForm2::IWImageButton3AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown9, kLeft); }
void TIWForm2::IWImageButton4AsyncClick(web::Control*) { ClickArrow(*this, &F::Updown9, kRight); }

// Each change handler passes only its edit; the row found by OptionStepperRowOf decides the rule,
// the partner and whether the min-max check follows, as it does for the arrows.
void TIWForm2::Updown2AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown2); }
void TIWForm2::Updown15AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown15); }
void TIWForm2::Updown16AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown16); }
void TIWForm2::Updown17AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown17); }
void TIWForm2::Updown10AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown10); }
void TIWForm2::UpDown14AsyncChange(web::Control*) { ChangeTyped(*this, &F::UpDown14); }
void TIWForm2::updown12AsyncChange(web::Control*) { ChangeTyped(*this, &F::updown12); }
void TIWForm2::Updown13AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown13); }
void TIWForm2::Updown6AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown6); }
void TIWForm2::Updown19AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown19); }
void TIWForm2::Updown20AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown20); }
void TIWForm2::Updown21AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown21); }
void TIWForm2::Updown22AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown22); }
// Updown3 and Updown1 are the two edits CheckMinMax reads, whichever of them was changed.
void TIWForm2::Updown3AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown3); }
void TIWForm2::Updown1AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown1); }
void TIWForm2::Updown4AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown4); }
void TIWForm2::Updown5AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown5); }
void TIWForm2::updown11AsyncChange(web::Control*) { ChangeTyped(*this, &F::updown11); }
void TIWForm2::Updown7AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown7); }
void TIWForm2::Updown9AsyncChange(web::Control*) { ChangeTyped(*this, &F::Updown9); }
