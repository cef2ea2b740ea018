// Files served by path from one folder. A path that leaves the folder, names a hidden
// file or is not a regular file is not found.
#ifndef KUGELWERK_WEB_STATIC_FILES_H_
#define KUGELWERK_WEB_STATIC_FILES_H_

#include <filesystem>
#include <optional>
#include <string_view>

#include "web/http_types.h"

namespace web {

// The file a URL path (without query) names inside `root`, or nullopt.
std::optional<std::filesystem::path> ResolveStaticPath(const std::filesystem::path& root,
                                                       std::string_view url_path);

std::string_view ContentTypeFor(const std::filesystem::path& file);

// 200 with the file, or 404.
Response ServeStaticFile(const std::filesystem::path& root, std::string_view url_path);

}  // namespace web

#endif  // KUGELWERK_WEB_STATIC_FILES_H_
