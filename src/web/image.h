// A picture held in memory as PNG (a chart). The browser fetches it under an address
// that carries the picture's version, so it never shows a stale one from its cache. The
// picture is drawn when its address is first asked for: a page that is only loaded, never
// looked at (a crawler, a link preview), costs no drawing and holds no PNG.
#ifndef KUGELWERK_WEB_IMAGE_H_
#define KUGELWERK_WEB_IMAGE_H_

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "web/control.h"

namespace web {

class Image : public Control {
 public:
  Image(Page& page, SharedText name, Control* parent);

  // Where the PNG comes from: called once, on the first call of png(). A picture shared with
  // other pages hands out the same bytes to all of them.
  using PngSource = std::function<std::shared_ptr<const std::string>()>;
  // `alt` describes the picture; `rows` are its data as text pairs (x, y), written in a
  // visually hidden table after the picture for screen readers. Both are shared like the
  // PNG: a chart that many pages show carries hundreds of points. Neither may be null.
  using Rows = std::vector<std::pair<std::string, std::string>>;
  void SetPicture(PngSource render, int width, int height, std::shared_ptr<const std::string> alt,
                  std::shared_ptr<const Rows> rows);
  // The column heads of the table of points, for those who read it instead of the picture.
  void SetDataHeads(SharedText x, SharedText y) { heads_ = {x, y}; }
  const std::string& png();
  int version() const { return version_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The address under which the page serves the current picture.
  std::string Address() const;

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  PngSource render_;
  std::shared_ptr<const std::string> png_;
  int width_ = 0;
  int height_ = 0;
  int version_ = 0;
  std::shared_ptr<const std::string> alt_;
  std::pair<SharedText, SharedText> heads_;
  std::shared_ptr<const Rows> rows_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_IMAGE_H_
