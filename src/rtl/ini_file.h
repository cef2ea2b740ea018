#ifndef KUGELWERK_RTL_INI_FILE_H_
#define KUGELWERK_RTL_INI_FILE_H_

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// A settings file in the Windows INI format, read whole at once.
//
// Section and key names compare without regard to ASCII case, as in Windows. Blanks around
// names and values are dropped. When a key appears twice in a section the first value counts,
// again as in Windows. Lines starting with ';' or '#' are comments, and so is the rest of a
// line after " ;" (a habit of the INI reader underneath). Lines the reader cannot make sense of
// are skipped.
class IniFile {
 public:
  // nullopt when no file exists at `path`. A file that exists but cannot be read (a
  // directory, no permission) reads as empty, so every value takes its default, which is what
  // Windows' own INI functions do for such a file.
  static std::optional<IniFile> Read(const std::filesystem::path& path);

  // The value when it is a whole number as rtl::ParseWholeNumber reads it; otherwise (missing,
  // empty, "81a", out of the int range) `default_value`.
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // The file exists but could not be read: every value is its default.
  bool unreadable() const { return unreadable_; }

 private:
  IniFile() = default;

  const std::string* Find(std::string_view section, std::string_view key) const;

  // Keyed by lower-case section and key, separated by a newline (which no name can hold).
  std::map<std::string, std::string, std::less<>> values_;
  bool unreadable_ = false;
};

struct IniEntry {
  std::string section;
  std::string key;
  std::string value;
};

// Writes a new INI file: the sections in the order of their first entry, each as "[Section]"
// followed by its "Key=Value" lines, a blank line between sections. Replaces the file
// atomically; throws std::system_error naming the path when it cannot be written.
void WriteIniFile(const std::filesystem::path& path, const std::vector<IniEntry>& entries);

}  // namespace rtl

#endif  // KUGELWERK_RTL_INI_FILE_H_
