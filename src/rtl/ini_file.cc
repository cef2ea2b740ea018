/*
 * Reads an INI file into a map whose keys are the section and key folded to lower case, and writes
 * a new one from a list of entries. Read opens the file itself and hands it to ini_parse_file,
 * which calls `add` once for each section, key and value it finds. Read then records whether the
 * stream reported an error. Find builds the same folded key, so every lookup ignores ASCII case,
 * and ReadInteger and ReadString fall back to their default when Find returns null. WriteIniFile
 * groups the entries by section and gives the whole text to WriteFileAtomically.
 */
#include "rtl/ini_file.h"

#include <ini.h>

#include <algorithm>
#include <cstdio>

#include "rtl/atomic_file.h"
#include "rtl/whole_number.h"

namespace rtl {
namespace {

// Only 'A' to 'Z' are folded, so bytes above 0x7F pass unchanged; ("Server", "PORT") gives
// "server\nport".
std::string LookupKey(std::string_view section, std::string_view key) {
  std::string lookup_key;
  lookup_key.reserve(section.size() + key.size() + 1);
  lookup_key.append(section).append("\n").append(key);
  std::transform(lookup_key.begin(), lookup_key.end(), lookup_key.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return lookup_key;
}

}  // namespace

std::optional<IniFile> IniFile::Read(const std::filesystem::path& path) {
  std::error_code error;
  // With an error_code, exists returns false when the check itself fails, so that case also gives
  // nullopt.
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  IniFile file;
  // Bad lines leave defaults in place; a file that cannot be read leaves them all.
  const auto add = [](void* user, const char* section, const char* key, const char* value) {
    // emplace keeps the first value of a key that appears twice.
    static_cast<IniFile*>(user)->values_.emplace(LookupKey(section, key), value);
    // A nonzero result tells the parser the pair was taken.
    return 1;
  };
  // Opened here rather than by the parser, which takes a directory for an empty file.
  FILE* in = std::fopen(path.c_str(), "r");
  if (in == nullptr) {
    file.unreadable_ = true;
    return file;
  }
  ini_parse_file(in, add, &file);
  // ini_parse_file's result is not looked at, so only a read error on the stream marks the file
  // unreadable, not lines the parser rejects.
  file.unreadable_ = std::ferror(in) != 0;
  std::fclose(in);
  return file;
}

const std::string* IniFile::Find(std::string_view section, std::string_view key) const {
  const auto found = values_.find(LookupKey(section, key));
  // The pointer stays valid as long as this IniFile does, since values_ is not changed after Read.
  return found == values_.end() ? nullptr : &found->second;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  const std::string* value = Find(section, key);
  if (value == nullptr) return default_value;
  // " 81 " gives 81, while "0x51" or an empty value gives default_value.
  return ParseWholeNumber(*value).value_or(default_value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  const std::string* value = Find(section, key);
  return std::string(value == nullptr ? default_value : *value);
}

void WriteIniFile(const std::filesystem::path& path, const std::vector<IniEntry>& entries) {
  std::vector<std::string_view> sections;
  for (const IniEntry& entry : entries) {
    // Compares each entry's std::string with the stored views, which point into `entries` and are
    // valid for the whole call.
    if (std::find(sections.begin(), sections.end(), entry.section) == sections.end()) {
      sections.push_back(entry.section);
    }
  }
  std::string text;
  for (std::string_view section : sections) {
    // Puts a blank line before every section but the first.
    if (!text.empty()) text += '\n';
    text.append("[").append(section).append("]\n");
    for (const IniEntry& entry : entries) {
      // Keys and values are written exactly as given.
      if (entry.section == section) text.append(entry.key).append("=").append(entry.value) += '\n';
    }
  }
  WriteFileAtomically(path, text);
}

}  // namespace rtl
