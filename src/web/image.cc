#include "web/image.h"

#include "web/html.h"
#include "web/page.h"

namespace web {

Image::Image(Page& page, SharedText name, Control* parent) : Control(page, name, parent) {}

void Image::SetPicture(PngSource render, int width, int height,
                       std::shared_ptr<const std::string> alt, std::shared_ptr<const Rows> rows) {
  render_ = std::move(render);
  png_.reset();
  width_ = width;
  height_ = height;
  alt_ = std::move(alt);
  rows_ = std::move(rows);
  ++version_;
  MarkChanged();
}

const std::string& Image::png() {
  if (render_) {
    png_ = render_();
    // What the drawing needed goes with it.
    render_ = nullptr;
  }
  static const std::string kNone;
  return png_ ? *png_ : kNone;
}

std::string Image::Address() const {
  return page().base_path() + "image/" + name() + "/" + std::to_string(version_) + ".png";
}

void Image::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<div class=\"kw-image\"";
  out += attrs;
  out += '>';
  if (version_ > 0) {
    out += "<img src=\"" + EscapeHtml(Address()) + "\" width=\"" + std::to_string(width_) +
           "\" height=\"" + std::to_string(height_) + "\" alt=\"" + EscapeHtml(*alt_) + "\">";
    out += "<table class=\"kw-chart-data\" id=\"" + EscapeHtml(name()) + "-data\"><thead><tr><th>" +
           EscapeHtml(heads_.first.str()) + "</th><th>" + EscapeHtml(heads_.second.str()) +
           "</th></tr></thead><tbody>";
    for (const auto& [x, y] : *rows_) {
      out += "<tr><td>" + EscapeHtml(x) + "</td><td>" + EscapeHtml(y) + "</td></tr>";
    }
    out += "</tbody></table>";
  }
  out += "</div>";
}

}  // namespace web
