/*
 * Renders a Download control as a link to an address under the page's base path, named after the
 * control, with the download attribute carrying the name the browser saves the file as.
 */
#include "web/download.h"

#include "web/html.h"
#include "web/page.h"

namespace web {

Download::Download(Page& page, SharedText name, Control* parent, SharedText caption,
                   SharedText file_name, Source source)
    : Control(page, name, parent),
      caption_(caption),
      file_name_(file_name),
      source_(std::move(source)) {}

// For a base path "/p/" and a control named "tips", the address is "/p/download/tips".
std::string Download::Address() const { return page().base_path() + "download/" + name(); }

void Download::RenderElement(std::string& out, const std::string& attrs) const {
  out += "<a class=\"kw-download\"";
  out += attrs;
  out += " href=\"" + EscapeHtml(Address()) + "\" download=\"" + EscapeHtml(file_name()) + "\">";
  out += EscapeHtml(caption_.str());
  out += "</a>";
}

}  // namespace web
