// The controls a page snapshot carries, found by kind rather than listed, so that every edit,
// check box, calendar and tab control a page gains is kept without a second list: every
// edit the page checks when typed (one with a change handler; others have no rule to check a
// value by), every check box, calendar and tab control, except those inside the parts of the
// page left out: one whose state lasts only while it is open (the number picker), or one that
// mirrors an edit kept instead (the choice of a wheel's numbers).
#ifndef KUGELWERK_PAGE_SNAPSHOT_CONTROLS_H_
#define KUGELWERK_PAGE_SNAPSHOT_CONTROLS_H_

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "web/control.h"
#include "web/page.h"

using ControlValues = std::vector<std::pair<std::string, std::string>>;

// Name and value of each control MarkKeptControls marked, in the page's order: an edit's
// text, "1" or "0" for a check box, a calendar's date as YYYY-MM-DD, a tab control's active tab.
ControlValues ReadControlValues(const web::Page& page);

// Marks each such control kept (web::Control::MarkKept), once when the page is built: the
// page then knows when its snapshot must be made anew.
void MarkKeptControls(web::Page& page, std::span<const web::Control* const> left_out);

// Puts the values into their controls, and each value passes the rule it would pass when the
// player entered it: check boxes "1" or "0", a tab that exists, a date the calendar can show,
// and an edit's text that its change handler, run once every value is in, leaves as it is.
// Calendars take their dates last, so that their handlers see the rest restored. False at the
// first value that names no such control or breaks its rule; the page is then half-restored
// and must be dropped.
bool WriteControlValues(web::Page& page, std::span<const web::Control* const> left_out,
                        const ControlValues& values);

#endif  // KUGELWERK_PAGE_SNAPSHOT_CONTROLS_H_
