#include "web/static_files.h"

#include <fstream>
#include <sstream>

#include "web/form_inputs.h"

namespace web {

std::optional<std::filesystem::path> ResolveStaticPath(const std::filesystem::path& root,
                                                       std::string_view url_path) {
  const std::string decoded = DecodeFormComponent(url_path);
  if (decoded.empty() || decoded.front() != '/') return std::nullopt;
  std::filesystem::path relative;
  std::string_view rest(decoded);
  rest.remove_prefix(1);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty()) continue;
    if (part.front() == '.' || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos) {
      return std::nullopt;
    }
    relative /= std::string(part);
  }
  if (relative.empty()) return std::nullopt;
  const std::filesystem::path file = root / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::string_view ContentTypeFor(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".gif") return "image/gif";
  if (ext == ".ico") return "image/x-icon";
  if (ext == ".mp3") return "audio/mpeg";
  if (ext == ".htm" || ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".js") return "text/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  return "application/octet-stream";
}

Response ServeStaticFile(const std::filesystem::path& root, std::string_view url_path) {
  Response response;
  const auto file = ResolveStaticPath(root, url_path);
  std::ifstream in;
  if (file) in.open(*file, std::ios::binary);
  if (!file || !in) {
    response.status = 404;
    response.content_type = "text/plain; charset=utf-8";
    response.body = "Nicht gefunden";
    return response;
  }
  std::ostringstream content;
  content << in.rdbuf();
  response.body = std::move(content).str();
  response.content_type = std::string(ContentTypeFor(*file));
  const std::string_view type = response.content_type;
  response.compressible = type.starts_with("text/");
  response.headers.emplace_back("Cache-Control", "public, max-age=3600");
  return response;
}

}  // namespace web
