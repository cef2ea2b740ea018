#include "generator/run_options.h"

#include "rtl/whole_number.h"

namespace {

constexpr int64_t kAttemptsPerUnit = 1000;

std::optional<int32_t> ValueIfChecked(const web::CheckBox& box, const web::Edit& edit) {
  if (!box.checked()) return std::nullopt;
  return OptionValue(edit);
}

// A limit of 0 on a recent draw takes that draw's numbers out of the pool as well.
bool WithoutDraw(const web::Edit& limit, const web::CheckBox& box) {
  return OptionValue(limit) == 0 && box.checked();
}

}  // namespace

int32_t OptionValue(const web::Edit& edit) { return rtl::StrToInt(edit.text()); }

int32_t AttemptsPerTip(const TIWForm2& page) {
  // Wraps like the 32-bit product it stands for; only a value typed past the edit's five
  // characters gets there.
  return static_cast<int32_t>(OptionValue(*page.Updown7) * kAttemptsPerUnit);
}

PoolOptions ReadPoolOptions(const TIWForm2& page) {
  PoolOptions options;
  options.frequent_pairs = page.CheckBox1->checked();
  options.rare_pairs = page.CheckBox11->checked();
  options.frequent_runs = page.CheckBox6->checked();
  options.rare_runs = page.Checkbox12->checked();
  options.often_drawn = ValueIfChecked(*page.CheckBox2, *page.updown12);
  options.rarely_drawn = ValueIfChecked(*page.CheckBox14, *page.UpDown14);
  options.outstanding = ValueIfChecked(*page.CheckBox10, *page.Updown13);
  options.last_draw_neighbours = page.CheckBox19->checked();
  options.preferred_only = page.CheckBox15->checked();
  options.without_draw[kLastDraw] = WithoutDraw(*page.Updown4, *page.CheckBox4);
  options.without_draw[kSecondLastDraw] = WithoutDraw(*page.Updown5, *page.CheckBox5);
  options.without_draw[kThirdLastDraw] = WithoutDraw(*page.updown11, *page.CheckBox23);
  options.avoid_months = page.CheckBox32->checked();
  options.lighten_dates = page.CheckBox33->checked();
  return options;
}

FilterOptions ReadFilterOptions(const TIWForm2& page) {
  FilterOptions options;
  options.max_shared = ValueIfChecked(*page.CheckBox3, *page.Updown3);
  options.min_shared = ValueIfChecked(*page.CheckBox24, *page.Updown1);
  options.neighbour_pair = page.CheckBox8->checked();
  options.no_neighbour_triple = page.CheckBox18->checked();
  options.lowest_cross_sum = OptionValue(*page.Updown2);
  options.highest_cross_sum = OptionValue(*page.Updown15);
  options.min_odd = ValueIfChecked(*page.CheckBox26, *page.Updown17);
  options.min_primes = ValueIfChecked(*page.CheckBox22, *page.Updown10);
  options.max_from_draw[kLastDraw] = ValueIfChecked(*page.CheckBox4, *page.Updown4);
  options.max_from_draw[kSecondLastDraw] = ValueIfChecked(*page.CheckBox5, *page.Updown5);
  options.max_from_draw[kThirdLastDraw] = ValueIfChecked(*page.CheckBox23, *page.updown11);
  options.min_even = ValueIfChecked(*page.CheckBox25, *page.Updown16);
  if (page.CheckBox30->checked()) {
    options.windows[0] = WindowLimit{OptionValue(*page.Updown19), OptionValue(*page.Updown20)};
  }
  if (page.CheckBox31->checked()) {
    options.windows[1] = WindowLimit{OptionValue(*page.Updown21), OptionValue(*page.Updown22)};
  }
  if (page.CheckBox9->checked()) {
    options.windows[2] = WindowLimit{OptionValue(*page.Updown6), kAllDrawsWeeks};
  }
  return options;
}
