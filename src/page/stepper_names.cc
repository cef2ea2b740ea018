#include "page/stepper_names.h"

#include <array>
#include <string>
#include <string_view>

#include "generator/option_steppers.h"
#include "page/form2.h"

namespace {

struct StepperName {
  std::string_view edit;
  // The label or check box whose caption names the stepper; empty where none stands beside it.
  std::string_view caption_of;
  // Added to the caption, or the whole name where there is no caption.
  std::string_view detail;
};

constexpr std::array<StepperName, 20> kStepperNames = {{
    {"Updown9", "", "Anzahl der Tipps"},
    {"Updown7", "IWLabel6", ""},
    {"Updown3", "CheckBox3", ""},
    {"Updown1", "CheckBox24", ""},
    {"Updown4", "CheckBox4", ""},
    {"Updown5", "CheckBox5", ""},
    {"updown11", "CheckBox23", ""},
    {"Updown2", "IWLabel3", "(untere Grenze)"},
    {"Updown15", "IWLabel3", "(obere Grenze)"},
    {"Updown16", "CheckBox25", ""},
    {"Updown17", "CheckBox26", ""},
    {"Updown10", "CheckBox22", ""},
    {"UpDown14", "CheckBox14", ""},
    {"updown12", "CheckBox2", ""},
    {"Updown13", "CheckBox10", ""},
    {"Updown6", "CheckBox9", ""},
    {"Updown19", "CheckBox30", "(Übereinstimmungen)"},
    {"Updown20", "CheckBox30", "(Anzahl X der Ziehungen)"},
    {"Updown21", "CheckBox31", "(Übereinstimmungen)"},
    {"Updown22", "CheckBox31", "(Anzahl X der Ziehungen)"},
}};

// A caption as it is read: the runs of blanks that place it on the page fall away.
std::string Spoken(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string CaptionOf(const web::Control* control) {
  if (const auto* box = dynamic_cast<const web::CheckBox*>(control)) return box->caption();
  if (const auto* label = dynamic_cast<const web::Label*>(control)) return label->text();
  return {};
}

}  // namespace

void NameSteppers(TIWForm2& page) {
  for (const StepperName& entry : kStepperNames) {
    std::string name =
        entry.caption_of.empty() ? std::string() : CaptionOf(page.FindControl(entry.caption_of));
    if (!entry.detail.empty()) name += ' ' + std::string(entry.detail);
    name = Spoken(name);
    const OptionStepperRow& row = OptionStepperRowOf(entry.edit);
    page.FindControl(row.edit_name)->SetAttribute("aria-label", name);
    page.FindControl(row.left.button)->SetAttribute("aria-label", name + ": weniger");
    page.FindControl(row.right.button)->SetAttribute("aria-label", name + ": mehr");
  }
}
