/*
 * Reads, marks and writes back the values of the page's carried controls: edits with a change
 * handler, check boxes, calendars and tab controls. Walk visits them depth-first from the page
 * root and skips every left-out control together with all its children. MarkKeptControls marks
 * them once the page is built, and ReadControlValues later reads back the page's kept controls
 * that are marked kPage. WriteControlValues walks again to map names to controls, writes every
 * value, reruns the edits' change handlers and sets the calendars last, refusing the whole set at
 * the first value that does not fit.
 */
#include "page/snapshot_controls.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "rtl/date_text.h"
#include "web/calendar.h"
#include "web/controls.h"
#include "web/tab_control.h"

namespace {

// An edit counts only with a change binding. WriteControlValues calls that binding without
// checking it.
bool Carried(const web::Control& control) {
  if (const auto* edit = dynamic_cast<const web::Edit*>(&control)) {
    return edit->FindBinding(web::EventKind::kChange) != nullptr;
  }
  return dynamic_cast<const web::CheckBox*>(&control) != nullptr ||
         dynamic_cast<const web::Calendar*>(&control) != nullptr ||
         dynamic_cast<const web::TabControl*>(&control) != nullptr;
}

// Every carried control under `control`, in the page's order, skipping the parts left out.
void Walk(web::Control& control, std::span<const web::Control* const> left_out,
          const std::function<void(web::Control&)>& visit) {
  // Matching is by address. Returning here also skips every child, so one entry in left_out drops
  // a whole group of boxes.
  if (std::find(left_out.begin(), left_out.end(), &control) != left_out.end()) return;
  if (Carried(control)) visit(control);
  for (web::Control* child : control.children()) Walk(*child, left_out, visit);
}

std::string ValueOf(const web::Control& control) {
  if (const auto* edit = dynamic_cast<const web::Edit*>(&control)) return edit->text();
  if (const auto* box = dynamic_cast<const web::CheckBox*>(&control)) {
    return box->checked() ? "1" : "0";
  }
  if (const auto* calendar = dynamic_cast<const web::Calendar*>(&control)) {
    return rtl::FormatIsoDate(calendar->date());
  }
  // Only tab controls reach this line, since Carried lets no other kind through. For any other
  // kind the reference cast would throw std::bad_cast.
  return std::to_string(dynamic_cast<const web::TabControl&>(control).active());
}

std::optional<int> TabIndex(const std::string& text, const web::TabControl& tabs) {
  int index = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  // The size test caps the text at two characters. "-1" still parses and is rejected by the range
  // check below.
  if (error != std::errc() || end != text.data() + text.size() || text.size() > 2) {
    return std::nullopt;
  }
  if (index < 0 || index >= static_cast<int>(tabs.children().size())) return std::nullopt;
  return index;
}

}  // namespace

ControlValues ReadControlValues(const web::Page& page) {
  ControlValues values;
  for (const web::Control* control : page.kept_controls()) {
    // Controls kept only on the server, such as the tip grid, are not read here.
    if (control->kept() == web::Control::KeptIn::kPage) {
      values.emplace_back(control->name(), ValueOf(*control));
    }
  }
  return values;
}

void MarkKeptControls(web::Page& page, std::span<const web::Control* const> left_out) {
  Walk(*page.root(), left_out, [](web::Control& control) {
    // Each shows its value in the page: the browser reads it there as ValueOf writes it.
    control.MarkKept(web::Control::KeptIn::kPage);
  });
}

bool WriteControlValues(web::Page& page, std::span<const web::Control* const> left_out,
                        const ControlValues& values) {
  std::map<std::string, web::Control*, std::less<>> carried;
  // If two carried controls share a name, the one visited later replaces the earlier in the map.
  Walk(*page.root(), left_out, [&](web::Control& control) { carried[control.name()] = &control; });

  std::vector<std::pair<web::Edit*, const std::string*>> edits;
  std::vector<std::pair<web::Calendar*, double>> dates;
  for (const auto& [name, value] : values) {
    const auto it = carried.find(name);
    // A name that no carried control has refuses the whole set.
    if (it == carried.end()) return false;
    web::Control& control = *it->second;
    if (auto* edit = dynamic_cast<web::Edit*>(&control)) {
      edit->SetText(value);
      edits.emplace_back(edit, &value);
    } else if (auto* box = dynamic_cast<web::CheckBox*>(&control)) {
      // Only the two texts ValueOf writes are accepted.
      if (value != "0" && value != "1") return false;
      box->SetChecked(value == "1");
    } else if (auto* calendar = dynamic_cast<web::Calendar*>(&control)) {
      const std::optional<double> date = rtl::ParseIsoDate(value);
      if (!date) return false;
      // Dates are held back and applied only after the edits' handlers have run.
      dates.emplace_back(calendar, *date);
    } else {
      auto& tabs = dynamic_cast<web::TabControl&>(control);
      const std::optional<int> index = TabIndex(value, tabs);
      if (!index) return false;
      tabs.SetActive(*index);
    }
  }
  // The typed rules of some edits read a partner edit: they run once all texts are in, and
  // a handler that corrects any restored text, its own or a partner's, refuses the snapshot.
  for (const auto& [edit, value] : edits) {
    // Every text is already in place, so a handler that reads a partner edit sees its restored
    // value.
    edit->FindBinding(web::EventKind::kChange)->handler(page, *edit, web::EventArgs{});
  }
  for (const auto& [edit, value] : edits) {
    // For example, if a handler replaces a restored "abc" with "", the text no longer equals the
    // snapshot's value, and the set is refused.
    if (edit->text() != *value) return false;
  }
  for (const auto& [calendar, date] : dates) {
    // A date the calendar will not take throws std::out_of_range, which counts as a refusal.
    try {
      calendar->SetDate(date);
    } catch (const std::out_of_range&) {
      return false;
    }
  }
  return true;
}
