// The fields of a form-encoded request body (application/x-www-form-urlencoded).
#ifndef KUGELWERK_WEB_FORM_INPUTS_H_
#define KUGELWERK_WEB_FORM_INPUTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

// Every event posts all the page's inputs, and every control of the page then asks for its
// own: the body is kept as it came, a field decoded only when it holds an escape, and the
// names found through a small hash table, so that an event costs no allocation per field.
class FormInputs {
 public:
  FormInputs() = default;
  // Decodes the body; a malformed percent escape is kept literally. A repeated name
  // keeps its first value.
  static FormInputs Parse(std::string_view body);

  std::optional<std::string_view> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // Keeps an earlier value of the same name, as Parse does.
  void Set(std::string_view name, std::string_view value);
  void Replace(std::string_view name, std::string_view value);
  // In the order they came (a browser posts them in the order of its page).
  std::vector<std::pair<std::string_view, std::string_view>> fields() const;

 private:
  // Where a name and its value lie in text_.
  struct Field {
    uint32_t name_at;
    uint32_t name_size;
    uint32_t value_at;
    uint32_t value_size;
    uint32_t hash;
  };

  std::string_view View(uint32_t at, uint32_t size) const { return {text_.data() + at, size}; }
  std::string_view NameOf(const Field& field) const { return View(field.name_at, field.name_size); }
  const Field* Find(std::string_view name) const;
  const Field* Find(std::string_view name, uint32_t hash) const;
  // Appends `text` to text_ and returns where it starts.
  uint32_t Keep(std::string_view text);
  // Adds a field whose name and value already lie in text_, unless the name has one.
  void Add(Field field);
  void Index(uint32_t field);

  // The body as posted, then what was decoded or set; fields point into it by offset, so
  // that it may grow.
  std::string text_;
  std::vector<Field> fields_;
  // Open addressing: the index of a field plus one, 0 for a free slot; a power of two at
  // least twice the fields.
  std::vector<uint32_t> slots_;
};

// Percent-decoding with '+' as blank, as forms encode.
std::string DecodeFormComponent(std::string_view text);

// Every byte that `keep` refuses as %XX (upper-case hex digits), the others as they are.
std::string PercentEncode(std::string_view text, bool (*keep)(unsigned char));
// As a browser encodes a form field: letters, digits and "-_." as they are, the rest as %XX.
std::string EncodeFormComponent(std::string_view text);

}  // namespace web

#endif  // KUGELWERK_WEB_FORM_INPUTS_H_
