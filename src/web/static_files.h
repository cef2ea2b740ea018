// The files beside the page, read once when the server starts: each kept with its content
// type, a strong ETag made from its content and, for text, its gzip form, compressed once at
// the highest level. A path that leaves the folder, names a hidden file or is not a regular
// file is not found.
#ifndef KUGELWERK_WEB_STATIC_FILES_H_
#define KUGELWERK_WEB_STATIC_FILES_H_

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "web/http_types.h"

namespace web {

std::string_view ContentTypeFor(const std::filesystem::path& file);

class StaticFiles {
 public:
  // Every regular file below `root` that a URL path can name; none when `root` is empty or
  // missing. A file that cannot be read is left out, so it is not found.
  static StaticFiles Load(const std::filesystem::path& root);

  // The address of the file at `path` ("/kw/htmx.min.js") with its content version
  // ("/kw/htmx.min.js?v=0123456789abcdef"), which the browser may keep for a year; `path`
  // itself when no such file is held.
  std::string Address(std::string_view path) const;
  // A picture drawn for screens of twice the pixels is held beside its plain form under the
  // same name with "@2x" ("/zahlen/zahl7@2x.png" beside "/zahlen/zahl7.png"). For a picture
  // that has one: both addresses with their pixel densities, as a srcset; otherwise empty.
  std::string SourceSet(std::string_view path) const;

  // The answer to a GET or HEAD of `target` (path and query): the file, gzipped when the
  // browser takes gzip and that is smaller; 304 when If-None-Match names its ETag; 404.
  Response Serve(std::string_view target, std::string_view accept_encoding,
                 std::string_view if_none_match) const;

 private:
  struct File {
    std::string content_type;
    std::string body;
    std::string gzipped;  // empty: served as it is
    std::string version;  // 16 hexadecimal digits of the content's hash
  };
  std::map<std::string, File, std::less<>> files_;  // by URL path
};

}  // namespace web

#endif  // KUGELWERK_WEB_STATIC_FILES_H_
