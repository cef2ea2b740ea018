// The leaf controls and plain containers of a page. Every setter that changes what the
// browser shows marks the control changed. The texts a constructor takes are the layout's,
// shared by every page (SharedText); a text a setter changes becomes the page's own.
#ifndef KUGELWERK_WEB_CONTROLS_H_
#define KUGELWERK_WEB_CONTROLS_H_

#include <string>

#include "web/control.h"
#include "web/shared_text.h"
#include "web/text_property.h"

namespace web {

// Text, or HTML that the server composed itself (only where the page says so).
class Label : public Control {
 public:
  enum class Content { kText, kHtml };
  Label(Page& page, SharedText name, Control* parent, SharedText text,
        Content content = Content::kText);
  const std::string& text() const { return text_.str(); }
  void SetText(std::string text);

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  TextProperty text_;
  Content content_;
};

class Edit : public Control {
 public:
  // max_chars 0: no limit.
  Edit(Page& page, SharedText name, Control* parent, SharedText text, int max_chars = 0);
  const std::string& text() const { return text_.str(); }
  void SetText(std::string text);
  void ApplyInput(const FormInputs& inputs) override;
  void CollectInput(FormInputs& inputs) const override;

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  TextProperty text_;
  int max_chars_;
};

class CheckBox : public Control {
 public:
  CheckBox(Page& page, SharedText name, Control* parent, SharedText caption, bool checked);
  bool checked() const { return checked_; }
  void SetChecked(bool checked);
  const std::string& caption() const { return caption_.str(); }
  // A ticked box's caption can take its own colour (the number picker marks its ticks).
  void SetCaptionColour(unsigned rgb);
  void ApplyInput(const FormInputs& inputs) override;
  void CollectInput(FormInputs& inputs) const override;

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  SharedText caption_;
  bool checked_;
  int caption_colour_ = -1;
};

class Button : public Control {
 public:
  enum class Look { kPlain, kGradient };
  Button(Page& page, SharedText name, Control* parent, SharedText caption,
         Look look = Look::kPlain);
  const std::string& caption() const { return caption_.str(); }
  void SetCaption(std::string caption);

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  TextProperty caption_;
  Look look_;
};

// A picture that can be clicked (the arrow buttons).
class ImageButton : public Control {
 public:
  ImageButton(Page& page, SharedText name, Control* parent, SharedText src, SharedText alt);

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  SharedText src_;
  SharedText alt_;
};

class Picture : public Control {
 public:
  Picture(Page& page, SharedText name, Control* parent, SharedText src, SharedText alt);
  const std::string& src() const { return src_.str(); }
  void SetSrc(std::string src);
  void SetAlt(std::string alt);

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  TextProperty src_;
  TextProperty alt_;
};

// A box that holds other controls; a frame is a region with its own look.
class Region : public Control {
 public:
  enum class Look { kRegion, kFrame };
  Region(Page& page, SharedText name, Control* parent, Look look = Look::kRegion);

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  Look look_;
};

class Audio : public Control {
 public:
  Audio(Page& page, SharedText name, Control* parent);
  const std::string& src() const { return src_.str(); }
  bool auto_play() const { return auto_play_; }
  void SetSrc(std::string src);
  void SetAutoPlay(bool auto_play);
  // The client notes on the element that it played; a sound set to play again plays from a
  // new element.
  bool ReplacedWheneverChanged() const override { return true; }

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  TextProperty src_{SharedText()};
  bool auto_play_ = false;
};

// An embedded page (iframe) without border, margins or scroll bars.
class UrlFrame : public Control {
 public:
  UrlFrame(Page& page, SharedText name, Control* parent, SharedText src);

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  SharedText src_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_CONTROLS_H_
