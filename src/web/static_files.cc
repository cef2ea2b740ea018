/*
 * Holds a folder's files in memory and serves them. Load walks the folder once and keeps each file
 * whose relative path is already a normal URL path, with its content type, a content hash as its
 * version and, for text types, a gzip form when that is smaller. Address and SourceSet turn those
 * hashes into versioned URLs for the page. Serve normalizes the requested path, looks it up, picks
 * the gzip or plain body and sets ETag, Cache-Control and Vary, or answers 304 or 404. NormalPath
 * is the same rule for loading and serving, so anything Load skips cannot be found.
 */
#include "web/static_files.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "rtl/content_hash.h"
#include "web/form_inputs.h"
#include "web/gzip.h"

namespace web {
namespace {

// A year: the longest a browser is asked to keep anything. Files named with their content's
// version never change under that name.
constexpr char kVersionedCaching[] = "public, max-age=31536000, immutable";
// Under its bare path a file may change with the next installation.
constexpr char kBareCaching[] = "public, max-age=3600";

// The URL path's parts, percent-decoded and joined by '/', or nullopt when one of them is
// hidden (a leading '.', which also keeps ".." out) or holds a backslash or NUL.
std::optional<std::string> NormalPath(std::string_view url_path) {
  // Checking after decoding means an encoded part such as "/%2e%2e/x" fails on its ".." like a
  // plain one.
  const std::string decoded = DecodeFormComponent(url_path);
  if (decoded.empty() || decoded.front() != '/') return std::nullopt;
  std::string normal;
  std::string_view rest(decoded);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Repeated slashes collapse: "/kw//a.js" becomes "/kw/a.js".
    if (part.empty()) continue;
    if (part.front() == '.' || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos) {
      return std::nullopt;
    }
    normal += '/';
    normal += part;
  }
  // A path of nothing but slashes, such as "/", names no file.
  if (normal.empty()) return std::nullopt;
  return normal;
}

std::string QueryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Only the first field whose name is followed directly by '=' counts: for "v", "v=abc" gives
    // "abc", while "vx=1" or a bare "v" is skipped. The value is not decoded.
    if (field.size() > name.size() && field.starts_with(name) && field[name.size()] == '=') {
      return std::string(field.substr(name.size() + 1));
    }
  }
  return "";
}

// Whether an If-None-Match list names one of `tags` (or is "*"); weak tags compare as strong
// ones, as the header's rules say.
bool NamesTag(std::string_view if_none_match, std::initializer_list<std::string_view> tags) {
  while (!if_none_match.empty()) {
    const std::size_t comma = if_none_match.find(',');
    std::string_view tag = if_none_match.substr(0, comma);
    if_none_match =
        comma == std::string_view::npos ? std::string_view() : if_none_match.substr(comma + 1);
    while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
    while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
    // Dropping "W/" lets W/"abc" match the stored strong tag "abc".
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    if (tag == "*") return true;
    for (std::string_view known : tags) {
      if (tag == known) return true;
    }
  }
  return false;
}

}  // namespace

std::string_view ContentTypeFor(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  // The extension is compared as it is written, so ".PNG" falls through to
  // application/octet-stream.
  if (ext == ".png") return "image/png";
  if (ext == ".gif") return "image/gif";
  if (ext == ".ico") return "image/x-icon";
  if (ext == ".mp3") return "audio/mpeg";
  if (ext == ".htm" || ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".js") return "text/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  return "application/octet-stream";
}

StaticFiles StaticFiles::Load(const std::filesystem::path& root) {
  StaticFiles statics;
  std::error_code ec;
  if (root.empty() || !std::filesystem::is_directory(root, ec)) return statics;
  // One compressor serves every file of the walk.
  GzipCompressor gzip(kSmallestGzipLevel);  // once per file
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string url_path = "/" + it->path().lexically_relative(root).generic_string();
    const std::optional<std::string> normal = NormalPath(url_path);
    // Requiring the path to be normal already skips hidden files, files in hidden folders and
    // names with a backslash.
    if (!normal || *normal != url_path || !it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A file that could not be opened or read leaves `in` failed and is skipped with a warning.
    if (!in) {
      spdlog::warn("Statische Datei nicht lesbar: {}", it->path().string());
      continue;
    }
    File file;
    file.content_type = std::string(ContentTypeFor(it->path()));
    file.body = std::move(content).str();
    file.version = rtl::HexContentHash(file.body);
    if (file.content_type.starts_with("text/")) {
      std::string gzipped = gzip.Compress(file.body);
      // A small text that would grow under gzip keeps an empty gzipped field, so it is served
      // plain and gets no Vary header.
      if (gzipped.size() < file.body.size()) file.gzipped = std::move(gzipped);
    }
    statics.files_.emplace(url_path, std::move(file));
  }
  return statics;
}

std::string StaticFiles::Address(std::string_view path) const {
  const auto found = files_.find(path);
  // An unknown path comes back without a version, so the link still points at it.
  if (found == files_.end()) return std::string(path);
  return std::string(path) + "?v=" + found->second.version;
}

std::string StaticFiles::SourceSet(std::string_view path) const {
  const std::size_t dot = path.rfind('.');
  // The dot must lie in the last path part: in "/a.b/c" a '/' follows the dot, so there is no
  // extension and no source set.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos ||
      !files_.contains(path)) {
    return "";
  }
  const std::string doubled =
      std::string(path.substr(0, dot)) + "@2x" + std::string(path.substr(dot));
  if (!files_.contains(doubled)) return "";
  return Address(path) + " 1x, " + Address(doubled) + " 2x";
}

Response StaticFiles::Serve(std::string_view target, std::string_view accept_encoding,
                            std::string_view if_none_match) const {
  Response response;
  response.compressible = false;  // what can be compressed is, once
  const std::size_t question = target.find('?');
  // Only the part before '?' is the path; the query is read below for the version.
  const std::optional<std::string> path = NormalPath(target.substr(0, question));
  const auto found = path ? files_.find(*path) : files_.end();
  if (found == files_.end()) {
    response.status = 404;
    response.content_type = "text/plain; charset=utf-8";
    response.body = "Nicht gefunden";
    return response;
  }
  const File& file = found->second;
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
  // Gzip needs both a stored gzip form and a client that accepts it.
  const bool gzip = !file.gzipped.empty() && AcceptsGzip(accept_encoding);
  // The two forms of a file are two representations, so each has its own strong tag.
  const std::string identity_tag = "\"" + file.version + "\"";
  const std::string gzip_tag = "\"" + file.version + "-gz\"";
  response.content_type = file.content_type;
  response.headers.emplace_back("ETag", gzip ? gzip_tag : identity_tag);
  response.headers.emplace_back(
      "Cache-Control", QueryValue(query, "v") == file.version ? kVersionedCaching : kBareCaching);
  // Sent for every file that has a gzip form, gzipped or not, so that caches keep the two forms
  // apart.
  if (!file.gzipped.empty()) response.headers.emplace_back("Vary", "Accept-Encoding");
  // Either tag earns a 304, because both forms come from the same content. The 304 keeps its ETag
  // and Cache-Control but has no body.
  if (NamesTag(if_none_match, {identity_tag, gzip_tag})) {
    response.status = 304;
    return response;
  }
  if (gzip) {
    response.headers.emplace_back("Content-Encoding", "gzip");
    response.body = file.gzipped;
  } else {
    response.body = file.body;
  }
  return response;
}

}  // namespace web
