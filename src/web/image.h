// A picture held in memory as PNG (a chart), drawn for the screen that shows it: in a wide
// form and, where the page sets one, a narrow form for phones, each at pixel ratios 1 to 3.
// The browser fetches each under an address that names what the picture shows (a key the
// page gives) and its form and ratio, so a picture it keeps under an address is always the
// right one; an address that is not the current picture's is refused. A form is drawn when
// its address is first asked for: a page that is only loaded, never looked at (a crawler, a
// link preview), costs no drawing and holds no PNG.
#ifndef KUGELWERK_WEB_IMAGE_H_
#define KUGELWERK_WEB_IMAGE_H_

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/control.h"

namespace web {

// One form of a picture and the pixel ratio of the screen it is drawn for.
struct PictureVariant {
  static constexpr int kMaxRatio = 3;

  bool narrow = false;
  int ratio = 1;  // 1 to kMaxRatio

  friend bool operator==(const PictureVariant&, const PictureVariant&) = default;
};

// A form's size in CSS pixels.
struct PictureSize {
  int width = 0;
  int height = 0;
};

class Image : public Control {
 public:
  Image(Page& page, SharedText name, Control* parent);

  // Where a variant's PNG comes from: called at most once per variant of a picture. A picture
  // shared with other pages hands out the same bytes to all of them.
  using PngSource = std::function<std::shared_ptr<const std::string>(PictureVariant)>;
  // `alt` describes the picture; `rows` are its data as text pairs (x, y), written in a
  // visually hidden table after the picture for screen readers. Both are shared like the
  // PNG: a chart that many pages show carries hundreds of points. Neither may be null.
  using Rows = std::vector<std::pair<std::string, std::string>>;

  // What a picture is besides its PNG. `key` names what it shows: pictures with equal keys
  // look alike. Of lower-case letters, digits and '-' only (std::invalid_argument otherwise),
  // since it goes into the address.
  struct Description {
    std::string key;
    PictureSize wide;
    std::optional<PictureSize> narrow;  // none: the wide form everywhere
    std::shared_ptr<const std::string> alt;
    std::shared_ptr<const Rows> rows;
  };
  // `find`, where given, finds a variant that was drawn for another page (a cache shared by
  // pages) without drawing it, and gives null otherwise; it may be asked any number of times.
  void SetPicture(PngSource render, Description description, PngSource find = nullptr);
  // The media query of screens that get the narrow form, e.g. "(max-width: 699px)".
  void SetNarrowMedia(std::string media) { narrow_media_ = std::move(media); }
  // The column heads of the table of points, for those who read it instead of the picture.
  void SetDataHeads(SharedText x, SharedText y) { heads_ = {x, y}; }

  bool has_picture() const { return render_ != nullptr; }
  const std::string& key() const { return description_.key; }
  const PictureSize& size() const { return description_.wide; }
  // The PNG of a variant of the current picture; empty without a picture.
  const std::string& png(PictureVariant variant = {});
  // Whether png(variant) would answer without drawing: the variant was drawn for this
  // picture, or `find` has it, or the picture has no such variant.
  bool IsDrawn(PictureVariant variant);
  // The address under which the page serves a variant of the current picture.
  std::string Address(PictureVariant variant = {}) const;
  // The variant of the current picture that the part of an address after the control's
  // name asks for, or nullopt when it asks for anything else: another picture, a form the
  // picture has not, a ratio out of range.
  std::optional<PictureVariant> VariantAt(std::string_view address) const;

 private:
  static constexpr int kVariants = 2 * PictureVariant::kMaxRatio;
  static int IndexOf(PictureVariant variant) {
    return (variant.narrow ? PictureVariant::kMaxRatio : 0) + variant.ratio - 1;
  }
  bool HasVariant(PictureVariant variant) const;
  // The addresses of a form at every ratio, as a srcset.
  std::string SourceSet(bool narrow) const;
  void RenderElement(std::string& out, const std::string& attrs) const override;

  PngSource render_;
  PngSource find_;
  Description description_;
  std::array<std::shared_ptr<const std::string>, kVariants> pngs_;
  std::string narrow_media_;
  std::pair<SharedText, SharedText> heads_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_IMAGE_H_
