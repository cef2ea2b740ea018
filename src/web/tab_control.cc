#include "web/tab_control.h"

#include <algorithm>

#include "rtl/whole_number.h"
#include "web/form_inputs.h"
#include "web/html.h"

namespace web {
namespace {

// The id of a tab's title button, which names its page for screen readers.
std::string TabId(const TabControl& tabs, int index) {
  return tabs.name() + "-tab" + std::to_string(index);
}

}  // namespace

TabPage::TabPage(Page& page, SharedText name, TabControl* tabs, SharedText title)
    : Control(page, name, tabs), title_(title) {}

void TabPage::RenderElement(std::string& out, const std::string& attrs) const {
  const auto* tabs = static_cast<const TabControl*>(parent());
  const auto& pages = tabs->children();
  const auto index = std::find(pages.begin(), pages.end(), this) - pages.begin();
  const bool active = index == tabs->active();
  // Inactive pages stay in the document (their inputs are posted) but are not shown.
  out += active ? "<div class=\"kw-tabpage\" role=\"tabpanel\""
                : "<div class=\"kw-tabpage kw-inactive\" role=\"tabpanel\"";
  out += attrs;
  // A page bound to a click wants to hear when the browser shows it, since its content is
  // made on demand: the client posts that click when the page's tab is chosen, and when the
  // page loads with that tab shown.
  if (FindBinding(EventKind::kClick) != nullptr) out += " data-kw-show";
  out += " aria-labelledby=\"" + EscapeHtml(TabId(*tabs, static_cast<int>(index))) + "\"";
  out += '>';
  RenderChildren(out);
  out += "</div>";
}

TabControl::TabControl(Page& page, SharedText name, Control* parent)
    : Control(page, name, parent) {}

void TabControl::SetActive(int index) {
  if (index == active_ || index < 0 || index >= static_cast<int>(children().size())) return;
  active_ = index;
  MarkChanged();
}

void TabControl::ApplyInput(const FormInputs& inputs) {
  const auto value = inputs.Get(name());
  if (!value) return;
  const auto index = rtl::ParseWholeNumber(*value);
  if (!index || *index < 0 || *index >= static_cast<int>(children().size())) return;
  if (*index == active_) return;
  active_ = *index;
  NoteBrowserChange();
}

void TabControl::CollectInput(FormInputs& inputs) const {
  inputs.Set(name(), std::to_string(active_));
}

void TabControl::RenderElement(std::string& out, const std::string& attrs) const {
  const std::string active = std::to_string(active_);
  out += "<div class=\"kw-tabs\"";
  out += attrs;
  out += " data-active=\"" + active + "\"><input type=\"hidden\" name=\"" + EscapeHtml(name()) +
         "\" value=\"" + active + "\"><div class=\"kw-tabbar\" role=\"tablist\">";
  const auto& pages = children();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const auto* page = static_cast<const TabPage*>(pages[i]);
    const bool is_active = static_cast<int>(i) == active_;
    out += "<button type=\"button\" role=\"tab\" class=\"kw-tab";
    // Only the active tab is a stop of the Tab key; the arrow keys go from tab to tab.
    out += is_active ? " kw-active\" aria-selected=\"true\" tabindex=\"0\""
                     : "\" aria-selected=\"false\" tabindex=\"-1\"";
    out += " id=\"" + EscapeHtml(TabId(*this, static_cast<int>(i))) + "\" aria-controls=\"" +
           EscapeHtml(page->name()) + "\"";
    out += " data-kw-tab=\"" + std::to_string(i) + "\">" + EscapeHtml(page->title()) + "</button>";
  }
  out += "</div>";
  RenderChildren(out);
  out += "</div>";
}

}  // namespace web
