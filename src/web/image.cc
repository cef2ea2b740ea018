/*
 * Image is a page control that shows a PNG chart at every pixel ratio from 1 to kMaxRatio, wide
 * and, when the description has a narrow form, narrow too. SetPicture installs the callbacks and
 * clears the cache. png renders a variant on first use and keeps it in pngs_, while IsDrawn fills
 * the same slot only through the find callback. Address builds a variant's address, and VariantAt
 * reads the part after the name back into a variant. RenderElement writes a picture element with
 * both source sets and a table of the chart's rows.
 */
#include "web/image.h"

#include <algorithm>
#include <stdexcept>

#include "web/html.h"
#include "web/page.h"

namespace web {
namespace {

// Keys are put into addresses unescaped, so only these characters pass: "zahlen-2017" passes,
// "Zahlen" does not.
bool IsKeyCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// The last part of a variant's address: "w1.png" to "w3.png", "n1.png" to "n3.png".
std::string FileOf(PictureVariant variant) {
  return std::string(variant.narrow ? "n" : "w") + std::to_string(variant.ratio) + ".png";
}

}  // namespace

Image::Image(Page& page, SharedText name, Control* parent) : Control(page, name, parent) {}

void Image::SetPicture(PngSource render, Description description, PngSource find) {
  if (description.key.empty() ||
      !std::all_of(description.key.begin(), description.key.end(), IsKeyCharacter)) {
    throw std::invalid_argument("a picture's key is of a-z, 0-9 and '-'");
  }
  render_ = std::move(render);
  find_ = std::move(find);
  description_ = std::move(description);
  // A new picture drops every cached PNG, so no variant of the previous one is served.
  pngs_ = {};
  MarkChanged();
}

bool Image::HasVariant(PictureVariant variant) const {
  // Without a render callback no variant exists, and a narrow one exists only when the description
  // has a narrow form.
  return render_ && variant.ratio >= 1 && variant.ratio <= PictureVariant::kMaxRatio &&
         (!variant.narrow || description_.narrow);
}

const std::string& Image::png(PictureVariant variant) {
  static const std::string kNone;
  if (!HasVariant(variant)) return kNone;
  std::shared_ptr<const std::string>& png = pngs_[IndexOf(variant)];
  // A render that yields null leaves the slot empty, so the next call renders again.
  if (png == nullptr) png = render_(variant);
  return png ? *png : kNone;
}

bool Image::IsDrawn(PictureVariant variant) {
  // A variant that cannot exist counts as drawn.
  if (!HasVariant(variant)) return true;
  std::shared_ptr<const std::string>& png = pngs_[IndexOf(variant)];
  // What find returns fills the same slot png uses, so a later png call serves it without
  // rendering.
  if (png == nullptr && find_) png = find_(variant);
  return png != nullptr;
}

std::string Image::Address(PictureVariant variant) const {
  return page().base_path() + "image/" + name() + "/" + description_.key + "/" + FileOf(variant);
}

std::optional<PictureVariant> Image::VariantAt(std::string_view address) const {
  if (!render_) return std::nullopt;
  const std::string_view key = description_.key;
  // The key must be followed by exactly a slash: with key "a", "a/w2.png" matches and "ab/w2.png"
  // does not.
  if (!address.starts_with(key) || address.substr(key.size(), 1) != "/") return std::nullopt;
  const std::string_view file = address.substr(key.size() + 1);
  for (const bool narrow : {false, true}) {
    if (narrow && !description_.narrow) continue;
    for (int ratio = 1; ratio <= PictureVariant::kMaxRatio; ++ratio) {
      // Every allowed file name is tried: "n3.png" gives narrow at ratio 3, but only when a narrow
      // form is described.
      if (file == FileOf({narrow, ratio})) return PictureVariant{narrow, ratio};
    }
  }
  return std::nullopt;
}

std::string Image::SourceSet(bool narrow) const {
  std::string set;
  for (int ratio = 1; ratio <= PictureVariant::kMaxRatio; ++ratio) {
    if (!set.empty()) set += ", ";
    set += Address({narrow, ratio}) + " " + std::to_string(ratio) + "x";
  }
  // The whole list is escaped at once, since it lands inside a double-quoted attribute.
  return EscapeHtml(set);
}

void Image::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<div class=\"kw-image\"";
  out += attrs;
  out += '>';
  if (render_) {
    // The browser picks the form by the screen's width and the ratio by its pixels.
    out += "<picture>";
    if (description_.narrow && !narrow_media_.empty()) {
      out += "<source media=\"" + EscapeHtml(narrow_media_) + "\" srcset=\"" + SourceSet(true) +
             "\" width=\"" + std::to_string(description_.narrow->width) + "\" height=\"" +
             std::to_string(description_.narrow->height) + "\">";
    }
    // Lazy: a chart on a tab nobody opens is never fetched (nor drawn).
    out += "<img src=\"" + EscapeHtml(Address()) + "\" srcset=\"" + SourceSet(false) +
           "\" loading=\"lazy\" width=\"" + std::to_string(description_.wide.width) +
           "\" height=\"" + std::to_string(description_.wide.height) + "\" alt=\"" +
           EscapeHtml(*description_.alt) + "\"></picture>";
    out += "<table class=\"kw-chart-data\" id=\"" + EscapeHtml(name()) + "-data\"><thead><tr><th>" +
           EscapeHtml(heads_.first.str()) + "</th><th>" + EscapeHtml(heads_.second.str()) +
           "</th></tr></thead><tbody>";
    for (const auto& [x, y] : *description_.rows) {
      out += "<tr><td>" + EscapeHtml(x) + "</td><td>" + EscapeHtml(y) + "</td></tr>";
    }
    out += "</tbody></table>";
  }
  out += "</div>";
}

}  // namespace web
