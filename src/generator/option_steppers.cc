#include "generator/option_steppers.h"

#include <array>
#include <stdexcept>

namespace {

using F = TIWForm2;

constexpr std::array kRows = {
    OptionStepperRow{&F::Updown2, "Updown2", "80", 3, "IWImageButton35", "IWImageButton36",
                     &F::IWImageButton35AsyncClick, &F::IWImageButton36AsyncClick,
                     &F::Updown2AsyncChange},
    OptionStepperRow{&F::Updown15, "Updown15", "270", 3, "IWImageButton38", "IWImageButton37",
                     &F::IWImageButton38AsyncClick, &F::IWImageButton37AsyncClick,
                     &F::Updown15AsyncChange},
    OptionStepperRow{&F::Updown16, "Updown16", "2", 3, "IWImageButton41", "IWImageButton42",
                     &F::IWImageButton41AsyncClick, &F::IWImageButton42AsyncClick,
                     &F::Updown16AsyncChange},
    OptionStepperRow{&F::Updown17, "Updown17", "2", 3, "IWImageButton43", "IWImageButton44",
                     &F::IWImageButton43AsyncClick, &F::IWImageButton44AsyncClick,
                     &F::Updown17AsyncChange},
    OptionStepperRow{&F::Updown10, "Updown10", "2", 3, "IWImageButton39", "IWImageButton40",
                     &F::IWImageButton39AsyncClick, &F::IWImageButton40AsyncClick,
                     &F::Updown10AsyncChange},
    OptionStepperRow{&F::UpDown14, "UpDown14", "30", 3, "IWImageButton17", "IWImageButton18",
                     &F::IWImageButton17AsyncClick, &F::IWImageButton18AsyncClick,
                     &F::UpDown14AsyncChange},
    OptionStepperRow{&F::updown12, "updown12", "30", 3, "IWImageButton15", "IWImageButton16",
                     &F::IWImageButton15AsyncClick, &F::IWImageButton16AsyncClick,
                     &F::updown12AsyncChange},
    OptionStepperRow{&F::Updown13, "Updown13", "30", 3, "IWImageButton19", "IWImageButton20",
                     &F::IWImageButton19AsyncClick, &F::IWImageButton20AsyncClick,
                     &F::Updown13AsyncChange},
    OptionStepperRow{&F::Updown6, "Updown6", "5", 1, "IWImageButton23", "IWImageButton24",
                     &F::IWImageButton23AsyncClick, &F::IWImageButton24AsyncClick,
                     &F::Updown6AsyncChange},
    OptionStepperRow{&F::Updown19, "Updown19", "4", 1, "IWImageButton45", "IWImageButton46",
                     &F::IWImageButton45AsyncClick, &F::IWImageButton46AsyncClick,
                     &F::Updown19AsyncChange},
    OptionStepperRow{&F::Updown20, "Updown20", "60", 3, "IWImageButton48", "IWImageButton47",
                     &F::IWImageButton48AsyncClick, &F::IWImageButton47AsyncClick,
                     &F::Updown20AsyncChange},
    OptionStepperRow{&F::Updown21, "Updown21", "3", 1, "IWImageButton49", "IWImageButton50",
                     &F::IWImageButton49AsyncClick, &F::IWImageButton50AsyncClick,
                     &F::Updown21AsyncChange},
    OptionStepperRow{&F::Updown22, "Updown22", "20", 3, "IWImageButton51", "IWImageButton52",
                     &F::IWImageButton51AsyncClick, &F::IWImageButton52AsyncClick,
                     &F::Updown22AsyncChange},
    OptionStepperRow{&F::Updown3, "Updown3", "3", 1, "IWImageButton31", "IWImageButton32",
                     &F::IWImageButton31AsyncClick, &F::IWImageButton32AsyncClick,
                     &F::Updown3AsyncChange},
    OptionStepperRow{&F::Updown1, "Updown1", "1", 1, "IWImageButton34", "IWImageButton33",
                     &F::IWImageButton34AsyncClick, &F::IWImageButton33AsyncClick,
                     &F::Updown1AsyncChange},
    OptionStepperRow{&F::Updown4, "Updown4", "1", 1, "IWImageButton7", "IWImageButton8",
                     &F::IWImageButton7AsyncClick, &F::IWImageButton8AsyncClick,
                     &F::Updown4AsyncChange},
    OptionStepperRow{&F::Updown5, "Updown5", "1", 1, "IWImageButton9", "IWImageButton10",
                     &F::IWImageButton9AsyncClick, &F::IWImageButton10AsyncClick,
                     &F::Updown5AsyncChange},
    OptionStepperRow{&F::updown11, "updown11", "1", 1, "IWImageButton21", "IWImageButton22",
                     &F::IWImageButton21AsyncClick, &F::IWImageButton22AsyncClick,
                     &F::updown11AsyncChange},
    OptionStepperRow{&F::Updown7, "Updown7", "50", 5, "IWImageButton5", "IWImageButton6",
                     &F::IWImageButton5AsyncClick, &F::IWImageButton6AsyncClick,
                     &F::Updown7AsyncChange},
    OptionStepperRow{&F::Updown9, "Updown9", "12", 0, "IWImageButton3", "IWImageButton4",
                     &F::IWImageButton3AsyncClick, &F::IWImageButton4AsyncClick,
                     &F::Updown9AsyncChange},
};

}  // namespace

std::span<const OptionStepperRow> OptionStepperRows() { return kRows; }

const OptionStepperRow& OptionStepperRowOf(std::string_view edit_name) {
  for (const OptionStepperRow& row : kRows) {
    if (row.edit_name == edit_name) return row;
  }
  throw std::logic_error("no option stepper " + std::string(edit_name));
}
