// A link that hands the browser a file the page makes from its state when the link is
// followed (a PDF of the tips, a CSV of a table). The file is made per request and never
// kept: it always shows the page as it stands, and a page that nobody downloads from holds
// nothing.
#ifndef KUGELWERK_WEB_DOWNLOAD_H_
#define KUGELWERK_WEB_DOWNLOAD_H_

#include <functional>
#include <string>

#include "web/control.h"

namespace web {

struct DownloadFile {
  std::string content_type;  // "application/pdf"
  std::string body;
};

class Download : public Control {
 public:
  using Source = std::function<DownloadFile()>;
  // `file_name` is what the browser saves the file as: the server's own, plain ASCII.
  Download(Page& page, SharedText name, Control* parent, SharedText caption, SharedText file_name,
           Source source);

  DownloadFile Make() const { return source_(); }
  const std::string& file_name() const { return file_name_.str(); }
  // The address under which the page serves the file.
  std::string Address() const;

 private:
  void RenderElement(std::string& out, const std::string& attrs) const override;
  SharedText caption_;
  SharedText file_name_;
  Source source_;
};

}  // namespace web

#endif  // KUGELWERK_WEB_DOWNLOAD_H_
