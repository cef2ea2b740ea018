/*
 * Renders the leaf controls and plain containers, and keeps their values in step with setters and
 * posted forms. A setter calls MarkChanged when its value differs (for texts, when
 * TextProperty::Set reports it), so an unchanged value sends no fragment. ApplyInput takes what
 * the browser posted and records it with NoteBrowserChange instead, since the browser shows it
 * already. CollectInput writes the value back as a post would carry it. Each RenderElement opens
 * its tag with its fixed attributes, appends the base's attrs, then its own attributes and event
 * markers.
 */
#include "web/controls.h"

#include "web/form_inputs.h"
#include "web/html.h"
#include "web/page.h"

namespace web {
namespace {

// The start of a UTF-8 text up to `max_chars` characters.
std::string_view LimitChars(std::string_view text, int max_chars) {
  // A limit of zero or less (the Edit's default 0) means no limit, and the text comes back whole.
  if (max_chars <= 0) return text;
  int chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only lead bytes are counted and continuation bytes of the form 10xxxxxx are skipped, so a
    // cut never splits a character: for "aéb" with a limit of 2, the lead byte of 'b' at index 3
    // is the third character, and the result is the three bytes of "aé".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == max_chars) {
      return text.substr(0, i);
    }
  }
  return text;
}

// A picture's address, and beside it the forms of the picture that the server holds for
// screens of more pixels: each screen fetches the one form drawn for it.
void RenderSource(std::string& out, const Page& page, const std::string& src) {
  out += " src=\"" + EscapeHtml(page.StaticAddress(src)) + "\"";
  // The srcset attribute is written only when the page holds other forms of the picture; otherwise
  // src alone is written.
  const std::string source_set = page.StaticSourceSet(src);
  if (!source_set.empty()) out += " srcset=\"" + EscapeHtml(source_set) + "\"";
}

}  // namespace

Label::Label(Page& page, SharedText name, Control* parent, SharedText text, Content content)
    : Control(page, name, parent), text_(text), content_(content) {}

void Label::SetText(std::string text) {
  if (text_.Set(std::move(text))) MarkChanged();
}

void Label::RenderElement(std::string& out, const std::string& attrs) const {
  out += content_ == Content::kHtml ? "<div class=\"kw-label kw-html\"" : "<div class=\"kw-label\"";
  out += attrs;
  out += '>';
  // HTML content goes in unescaped, which is why it is kept for markup the server composed; plain
  // text is escaped.
  out += content_ == Content::kHtml ? text_.str() : EscapeHtml(text_.str());
  out += "</div>";
}

Edit::Edit(Page& page, SharedText name, Control* parent, SharedText text, int max_chars)
    : Control(page, name, parent), text_(text), max_chars_(max_chars) {}

void Edit::SetText(std::string text) {
  if (text_.Set(std::move(text))) MarkChanged();
}

void Edit::ApplyInput(const FormInputs& inputs) {
  const auto value = inputs.Get(name());
  // A post without this field leaves the text as it is.
  if (!value) return;
  // Mostly the text is what the page shows already: compared first, it is not copied.
  const std::string_view text = LimitChars(*value, max_chars_);
  if (text == text_.str()) return;
  text_.Set(std::string(text));
  // The browser already shows this text, so the control is not marked changed and no fragment goes
  // back for it.
  NoteBrowserChange();
}

void Edit::CollectInput(FormInputs& inputs) const { inputs.Set(name(), text_.str()); }

void Edit::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<input type=\"text\" class=\"kw-edit\" autocomplete=\"off\"";
  out += attrs;
  out += " name=\"" + EscapeHtml(name()) + "\" value=\"" + EscapeHtml(text_.str()) + "\"";
  if (max_chars_ > 0) out += " maxlength=\"" + std::to_string(max_chars_) + "\"";
  out += EventAttributes(EventKind::kChange);
  out += '>';
}

CheckBox::CheckBox(Page& page, SharedText name, Control* parent, SharedText caption, bool checked)
    : Control(page, name, parent), caption_(caption), checked_(checked) {}

void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  MarkChanged();
}

void CheckBox::SetCaptionColour(unsigned rgb) {
  // A colour of -1 means none, and the caption then renders without a style; the rgb value is
  // stored cast to int.
  if (caption_colour_ == static_cast<int>(rgb)) return;
  caption_colour_ = static_cast<int>(rgb);
  MarkChanged();
}

// An unticked box is absent from a posted form.
void CheckBox::ApplyInput(const FormInputs& inputs) {
  // Only the name's presence counts: whatever value came with it, the box is ticked.
  const bool checked = inputs.Has(name());
  if (checked == checked_) return;
  checked_ = checked;
  NoteBrowserChange();
}

void CheckBox::CollectInput(FormInputs& inputs) const {
  // "on" is the value a browser posts for a ticked checkbox that has no value attribute.
  if (checked_) inputs.Set(name(), "on");
}

void CheckBox::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<label class=\"kw-check\"";
  out += attrs;
  out += "><input type=\"checkbox\" name=\"" + EscapeHtml(name()) + "\"";
  if (checked_) out += " checked";
  out += EventAttributes(EventKind::kChange);
  out += "><span";
  if (caption_colour_ >= 0) {
    out += " style=\"color:" + HexColour(static_cast<unsigned>(caption_colour_)) + "\"";
  }
  out += '>' + EscapeHtml(caption_.str()) + "</span></label>";
}

Button::Button(Page& page, SharedText name, Control* parent, SharedText caption, Look look)
    : Control(page, name, parent), caption_(caption), look_(look) {}

void Button::SetCaption(std::string caption) {
  if (caption_.Set(std::move(caption))) MarkChanged();
}

void Button::RenderElement(std::string& out, const std::string& attrs) const {
  // type="button" keeps the button from submitting any form it sits in; its clicks go out through
  // the event attributes.
  out += look_ == Look::kGradient ? "<button type=\"button\" class=\"kw-grad\""
                                  : "<button type=\"button\" class=\"kw-button\"";
  out += attrs;
  out += EventAttributes(EventKind::kClick);
  out += '>' + EscapeHtml(caption_.str()) + "</button>";
}

ImageButton::ImageButton(Page& page, SharedText name, Control* parent, SharedText src,
                         SharedText alt)
    : Control(page, name, parent), src_(src), alt_(alt) {}

void ImageButton::RenderElement(std::string& out, const std::string& attrs) const {
  // role and tabindex make the picture focusable and announced as a button, since an img takes no
  // keyboard focus by itself.
  out += "<img class=\"kw-imgbtn\" role=\"button\" tabindex=\"0\"";
  out += attrs;
  RenderSource(out, page(), src_.str());
  out += " alt=\"" + EscapeHtml(alt_.str()) + "\"";
  out += EventAttributes(EventKind::kClick);
  out += '>';
}

Picture::Picture(Page& page, SharedText name, Control* parent, SharedText src, SharedText alt)
    : Control(page, name, parent), src_(src), alt_(alt) {}

void Picture::SetSrc(std::string src) {
  if (src_.Set(std::move(src))) MarkChanged();
}

void Picture::SetAlt(std::string alt) {
  if (alt_.Set(std::move(alt))) MarkChanged();
}

void Picture::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<img class=\"kw-picture\"";
  out += attrs;
  RenderSource(out, page(), src_.str());
  // A browser fetches a hidden <img> all the same; a lazy one only once it is shown.
  if (!visible()) out += " loading=\"lazy\"";
  out += " alt=\"" + EscapeHtml(alt_.str()) + "\">";
}

Region::Region(Page& page, SharedText name, Control* parent, Look look)
    : Control(page, name, parent), look_(look) {}

void Region::RenderElement(std::string& out, const std::string& attrs) const {
  out += look_ == Look::kFrame ? "<div class=\"kw-frame\"" : "<div class=\"kw-region\"";
  out += attrs;
  out += '>';
  // The region renders its children inside its own element, so sending the region also sends them.
  RenderChildren(out);
  out += "</div>";
}

Audio::Audio(Page& page, SharedText name, Control* parent) : Control(page, name, parent) {}

void Audio::SetSrc(std::string src) {
  if (src_.Set(std::move(src))) MarkChanged();
}

void Audio::SetAutoPlay(bool auto_play) {
  if (auto_play_ == auto_play) return;
  auto_play_ = auto_play;
  MarkChanged();
}

void Audio::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<audio class=\"kw-audio\" preload=\"auto\"";
  out += attrs;
  // No src attribute is written until a sound is set, so an empty audio element has nothing to
  // load.
  if (!src_.str().empty()) out += " src=\"" + EscapeHtml(page().StaticAddress(src_.str())) + "\"";
  if (auto_play_) out += " autoplay";
  out += "></audio>";
}

UrlFrame::UrlFrame(Page& page, SharedText name, Control* parent, SharedText src)
    : Control(page, name, parent), src_(src) {}

void UrlFrame::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<iframe class=\"kw-urlframe\" scrolling=\"no\"";
  out += attrs;
  // Unlike a picture's, the frame's address is written as given, not resolved through the page's
  // static addresses.
  out += " src=\"" + EscapeHtml(src_.str()) + "\"></iframe>";
}

}  // namespace web
