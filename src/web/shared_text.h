// A text of a page's layout (a control's name, style, tooltip, caption), kept once for the
// whole process and shared by every page that shows it. Every session builds the same page,
// so copying these texts into each page would make every session pay for them again.
//
// Only texts of the layout itself belong here: the pool never lets go of a text, so it stays
// bounded only as long as nothing that comes from a request or a user (typed text, dates,
// draws) is ever made a shared text. Such texts live in the page (see TextProperty).
#ifndef KUGELWERK_WEB_SHARED_TEXT_H_
#define KUGELWERK_WEB_SHARED_TEXT_H_

#include <string>
#include <string_view>

namespace web {

class SharedText {
 public:
  SharedText();
  // Looks the text up in the process's pool, adding it the first time. Safe from any thread.
  SharedText(std::string_view text);  // NOLINT(google-explicit-constructor): layout texts
  SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }  // NOLINT
  operator std::string_view() const { return *text_; }    // NOLINT
  bool empty() const { return text_->empty(); }

 private:
  const std::string* text_;  // into the pool, which keeps every text until the process ends
};

}  // namespace web

#endif  // KUGELWERK_WEB_SHARED_TEXT_H_
