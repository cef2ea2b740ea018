// A month calendar drawn by the server. Setting a different date runs the date-change
// handler at once, before the setter returns; setting the date it holds does nothing.
// A pick in the browser behaves the same. Turning the shown month changes no date.
// A date the handler sets while it runs runs it once more (the draw selection relies on that
// run to name the draw it moved to); a date set in that second run is taken without running
// it again, so a handler that moves its own calendar cannot chase dates without end.
// A date the calendar cannot show (NaN, beyond the years 1 to 9999) is refused.
#ifndef KUGELWERK_WEB_CALENDAR_H_
#define KUGELWERK_WEB_CALENDAR_H_

#include <cstdint>
#include <string>

#include "web/control.h"

namespace web {

class Calendar : public Control {
 public:
  Calendar(Page& page, SharedText name, Control* parent, SharedText caption, double date);

  double date() const { return date_; }
  // Throws std::out_of_range for a date the calendar cannot show; the date stays.
  void SetDate(double date);

  int shown_year() const { return shown_year_; }
  int shown_month() const { return shown_month_; }
  void ShowMonth(int year, int month);
  void ShowMonthOfDate();

  // A line under the caption that says what the date is for, where two calendars share
  // one caption.
  void SetNote(SharedText note) { note_ = note; }
  // The years the year choice offers; the shown year is always among them.
  void SetYearChoice(int first, int last);

  void Dispatch(EventKind kind, const EventArgs& args) override;

  // How often a date set has run the change handler: a handler that sets its own calendar's
  // date learns whether its nested run happened.
  std::uint64_t handler_runs() const { return handler_runs_; }

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  void RenderJump(std::string& out) const;
  SharedText caption_;
  SharedText note_;
  double date_;
  int shown_year_;
  int shown_month_;
  int first_choice_year_;
  int last_choice_year_;
  int nested_handler_runs_ = 0;
  std::uint64_t handler_runs_ = 0;
};

}  // namespace web

#endif  // KUGELWERK_WEB_CALENDAR_H_
