/*
 * Reads a run's options off the page. Each option edit passes through its stepper row's typed
 * rule, so a value is read as the edit's change handler would leave it. Check boxes decide which
 * optional limits reach the pool options and the filter options. The recent-draw limits Updown4,
 * Updown5 and updown11 serve both: they take a draw out of the pool and bound how many numbers a
 * tip shares with it.
 */
#include "generator/run_options.h"

#include "rtl/whole_number.h"

namespace {

// Updown7 counts thousands: a value of 5 gives 5000 attempts per tip, and the product is taken in
// 64 bits before it is narrowed.
constexpr int64_t kAttemptsPerUnit = 1000;

// An unchecked box yields nullopt, and its edit is then not read at all.
std::optional<int32_t> ValueIfChecked(const TIWForm2& page, const web::CheckBox& box,
                                      EditMember edit) {
  if (!box.checked()) return std::nullopt;
  return OptionValue(page, edit);
}

// A limit of 0 on a recent draw takes that draw's numbers out of the pool as well.
bool WithoutDraw(const TIWForm2& page, EditMember limit, const web::CheckBox& box) {
  // Both are needed: a limit of 0 under an unchecked box leaves the pool alone.
  return OptionValue(page, limit) == 0 && box.checked();
}

}  // namespace

int32_t OptionValue(const TIWForm2& page, EditMember edit) {
  // The row carries the typed rule and, for a cross-sum end, the partner edit.
  const OptionStepperRow& row = OptionStepperRowOf(edit);
  const std::string& text = (page.*edit)->text();
  // Only the cross-sum ends have a partner, and its text goes to the rule so each end is checked
  // against the other. CheckTyped gives a replacement only when the text breaks the rule;
  // otherwise the posted text itself is parsed.
  const std::string_view partner =
      row.partner == nullptr ? std::string_view() : (page.*row.partner)->text();
  // Every replacement text of the table is a whole number.
  return rtl::StrToInt(CheckTyped(row.typed.rule, text, partner).value_or(text));
}

int32_t AttemptsPerTip(const TIWForm2& page) {
  return static_cast<int32_t>(OptionValue(page, &TIWForm2::Updown7) * kAttemptsPerUnit);
}

PoolOptions ReadPoolOptions(const TIWForm2& page) {
  PoolOptions options;
  options.frequent_pairs = page.CheckBox1->checked();
  options.rare_pairs = page.CheckBox11->checked();
  options.frequent_runs = page.CheckBox6->checked();
  options.rare_runs = page.Checkbox12->checked();
  options.often_drawn = ValueIfChecked(page, *page.CheckBox2, &TIWForm2::updown12);
  options.rarely_drawn = ValueIfChecked(page, *page.CheckBox14, &TIWForm2::UpDown14);
  options.outstanding = ValueIfChecked(page, *page.CheckBox10, &TIWForm2::Updown13);
  options.last_draw_neighbours = page.CheckBox19->checked();
  options.preferred_only = page.CheckBox15->checked();
  // Each draw pairs its limit edit with the check box that also enables that draw's filter limit
  // in ReadFilterOptions.
  options.without_draw[kLastDraw] = WithoutDraw(page, &TIWForm2::Updown4, *page.CheckBox4);
  options.without_draw[kSecondLastDraw] = WithoutDraw(page, &TIWForm2::Updown5, *page.CheckBox5);
  options.without_draw[kThirdLastDraw] = WithoutDraw(page, &TIWForm2::updown11, *page.CheckBox23);
  options.avoid_months = page.CheckBox32->checked();
  options.lighten_dates = page.CheckBox33->checked();
  return options;
}

FilterOptions ReadFilterOptions(const TIWForm2& page) {
  FilterOptions options;
  options.max_shared = ValueIfChecked(page, *page.CheckBox3, &TIWForm2::Updown3);
  options.min_shared = ValueIfChecked(page, *page.CheckBox24, &TIWForm2::Updown1);
  options.neighbour_pair = page.CheckBox8->checked();
  options.no_neighbour_triple = page.CheckBox18->checked();
  // The cross-sum ends have no check box and are always read.
  options.lowest_cross_sum = OptionValue(page, &TIWForm2::Updown2);
  options.highest_cross_sum = OptionValue(page, &TIWForm2::Updown15);
  options.min_odd = ValueIfChecked(page, *page.CheckBox26, &TIWForm2::Updown17);
  options.min_primes = ValueIfChecked(page, *page.CheckBox22, &TIWForm2::Updown10);
  options.max_from_draw[kLastDraw] = ValueIfChecked(page, *page.CheckBox4, &TIWForm2::Updown4);
  options.max_from_draw[kSecondLastDraw] =
      ValueIfChecked(page, *page.CheckBox5, &TIWForm2::Updown5);
  options.max_from_draw[kThirdLastDraw] =
      ValueIfChecked(page, *page.CheckBox23, &TIWForm2::updown11);
  options.min_even = ValueIfChecked(page, *page.CheckBox25, &TIWForm2::Updown16);
  // Each checked window box gives a hits limit and a span of weeks.
  if (page.CheckBox30->checked()) {
    options.windows[0] =
        WindowLimit{OptionValue(page, &TIWForm2::Updown19), OptionValue(page, &TIWForm2::Updown20)};
  }
  if (page.CheckBox31->checked()) {
    options.windows[1] =
        WindowLimit{OptionValue(page, &TIWForm2::Updown21), OptionValue(page, &TIWForm2::Updown22)};
  }
  if (page.CheckBox9->checked()) {
    // Updown6 is the hits limit here, and kAllDrawsWeeks stretches the window back over every
    // draw.
    options.windows[2] = WindowLimit{OptionValue(page, &TIWForm2::Updown6), kAllDrawsWeeks};
  }
  return options;
}
