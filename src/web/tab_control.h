// Tabs with pages. The browser switches tabs at once and reports the active tab with
// every later event (a hidden input), so the server always knows which tab is shown.
#ifndef KUGELWERK_WEB_TAB_CONTROL_H_
#define KUGELWERK_WEB_TAB_CONTROL_H_

#include <string>

#include "web/control.h"

namespace web {

class TabControl;

class TabPage : public Control {
 public:
  TabPage(Page& page, SharedText name, TabControl* tabs, SharedText title);
  const std::string& title() const { return title_.str(); }

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  SharedText title_;
};

class TabControl : public Control {
 public:
  TabControl(Page& page, SharedText name, Control* parent);
  int active() const { return active_; }
  void SetActive(int index);
  void ApplyInput(const FormInputs& inputs) override;
  void CollectInput(FormInputs& inputs) const override;

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  int active_ = 0;
};

}  // namespace web

#endif  // KUGELWERK_WEB_TAB_CONTROL_H_
