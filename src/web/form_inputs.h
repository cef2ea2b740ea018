// The fields of a form-encoded request body (application/x-www-form-urlencoded).
#ifndef KUGELWERK_WEB_FORM_INPUTS_H_
#define KUGELWERK_WEB_FORM_INPUTS_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace web {

class FormInputs {
 public:
  FormInputs() = default;
  // Decodes the body; a malformed percent escape is kept literally. A repeated name
  // keeps its first value.
  static FormInputs Parse(std::string_view body);

  std::optional<std::string_view> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return fields_.count(std::string(name)) != 0; }
  // Keeps an earlier value of the same name, as Parse does.
  void Set(std::string name, std::string value) {
    fields_.emplace(std::move(name), std::move(value));
  }
  void Replace(std::string name, std::string value) { fields_[std::move(name)] = std::move(value); }
  void Remove(std::string_view name) {
    if (auto it = fields_.find(name); it != fields_.end()) fields_.erase(it);
  }
  // For a client that posts them (the load benchmark).
  const std::map<std::string, std::string, std::less<>>& fields() const { return fields_; }

 private:
  std::map<std::string, std::string, std::less<>> fields_;
};

// Percent-decoding with '+' as blank, as forms encode.
std::string DecodeFormComponent(std::string_view text);

// Every byte that `keep` refuses as %XX (upper-case hex digits), the others as they are.
std::string PercentEncode(std::string_view text, bool (*keep)(unsigned char));
// As a browser encodes a form field: letters, digits and "-_." as they are, the rest as %XX.
std::string EncodeFormComponent(std::string_view text);

}  // namespace web

#endif  // KUGELWERK_WEB_FORM_INPUTS_H_
