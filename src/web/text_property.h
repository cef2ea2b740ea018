// A text of a control that the page's handlers may change (a label's text, a button's
// caption). It starts as the layout's shared text and becomes the page's own only once it is
// set to another; set back to the layout's text, the page lets its copy go.
#ifndef KUGELWERK_WEB_TEXT_PROPERTY_H_
#define KUGELWERK_WEB_TEXT_PROPERTY_H_

#include <memory>
#include <string>

#include "web/shared_text.h"

namespace web {

class TextProperty {
 public:
  explicit TextProperty(SharedText initial) : initial_(initial) {}

  const std::string& str() const { return own_ ? *own_ : initial_.str(); }

  // False when the text already was `text`.
  bool Set(std::string text) {
    if (text == str()) return false;
    if (text == initial_.str()) {
      own_.reset();
    } else if (own_) {
      *own_ = std::move(text);
    } else {
      own_ = std::make_unique<std::string>(std::move(text));
    }
    return true;
  }

 private:
  SharedText initial_;
  std::unique_ptr<std::string> own_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_TEXT_PROPERTY_H_
