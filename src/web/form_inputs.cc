/*
 * Parses a form-encoded body into fields held as 32-bit offsets into one string, text_, which
 * starts as a copy of the body and only grows. A part with no '%' or '+' is pointed at where it
 * lies, while a decoded part and the values of Set and Replace are appended through Keep. fields_
 * keeps insertion order. slots_ is an open-addressing table of field index plus one, keyed by an
 * FNV-1a hash of the name, which Add keeps at most half full. Offsets keep every field valid when
 * text_ reallocates.
 */
#include "web/form_inputs.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <limits>

namespace web {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsFormSafe(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; }

// FNV-1a: the names are a dozen bytes, and the table is rebuilt with every request.
uint32_t HashOf(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

bool NeedsDecoding(std::string_view text) {
  return text.find_first_of("%+") != std::string_view::npos;
}

}  // namespace

// Worked: a blank (0x20) that keep refuses gives "%20", and the byte 0xC3 gives "%C3". The reserve
// covers only the case where every byte is kept.
std::string PercentEncode(std::string_view text, bool (*keep)(unsigned char)) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const unsigned char c : text) {
    if (keep(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string EncodeFormComponent(std::string_view text) { return PercentEncode(text, IsFormSafe); }

// '+' becomes a blank before escapes are read, so a literal plus must arrive as "%2B". A '%'
// becomes a byte only when two hex digits follow it; in "100%" or "%zz" it is copied as it is.
std::string DecodeFormComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

FormInputs FormInputs::Parse(std::string_view body) {
  FormInputs inputs;
  // Offsets are 32 bits; the server takes no body of even a fraction of that.
  if (body.size() >= std::numeric_limits<uint32_t>::max() / 4) return inputs;
  inputs.text_.reserve(body.size() + 64);
  inputs.text_ = body;
  // One field per '&' plus one is the most the body can hold. For "a=1&b=2" that gives 2, and
  // slots_ takes bit_ceil(max(16, 4)) = 16 slots, so parsing never rebuilds the table.
  const auto expected = static_cast<std::size_t>(std::count(body.begin(), body.end(), '&')) + 1;
  inputs.fields_.reserve(expected);
  inputs.slots_.assign(std::bit_ceil(std::max<std::size_t>(16, 2 * expected)), 0);
  // Where the part of `body` that `part` views lies in text_, decoded when it must be.
  const auto place = [&](std::string_view part, uint32_t& at, uint32_t& size) {
    if (NeedsDecoding(part)) {
      const std::string decoded = DecodeFormComponent(part);
      at = inputs.Keep(decoded);
      size = static_cast<uint32_t>(decoded.size());
    } else {
      // text_ begins with the body, so an offset into body is the same offset into text_.
      at = static_cast<uint32_t>(part.data() - body.data());
      size = static_cast<uint32_t>(part.size());
    }
  };
  std::string_view rest = body;
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    // Empty pairs, as in "&&a=1&", add nothing.
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    Field field{};
    place(pair.substr(0, eq), field.name_at, field.name_size);
    // Without '=' the value stays at offset 0 with size 0, an empty value.
    if (eq != std::string_view::npos) place(pair.substr(eq + 1), field.value_at, field.value_size);
    inputs.Add(field);
  }
  return inputs;
}

void FormInputs::Set(std::string_view name, std::string_view value) {
  // Checked before Keep, so a refused name appends nothing to text_.
  if (Has(name)) return;
  const uint32_t name_at = Keep(name);
  const uint32_t value_at = Keep(value);
  Add({name_at, static_cast<uint32_t>(name.size()), value_at, static_cast<uint32_t>(value.size()),
       0});
}

void FormInputs::Replace(std::string_view name, std::string_view value) {
  const Field* found = Find(name);
  if (found == nullptr) return Set(name, value);
  // Find gives a const pointer; its distance from fields_.data() is the index for a writable
  // reference.
  Field& field = fields_[static_cast<std::size_t>(found - fields_.data())];
  // The old value's bytes stay in text_; only the field's offset and size move to the appended
  // copy.
  field.value_at = Keep(value);
  field.value_size = static_cast<uint32_t>(value.size());
}

std::optional<std::string_view> FormInputs::Get(std::string_view name) const {
  const Field* field = Find(name);
  if (field == nullptr) return std::nullopt;
  return View(field->value_at, field->value_size);
}

std::vector<std::pair<std::string_view, std::string_view>> FormInputs::fields() const {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  out.reserve(fields_.size());
  for (const Field& field : fields_) {
    out.emplace_back(NameOf(field), View(field.value_at, field.value_size));
  }
  return out;
}

const FormInputs::Field* FormInputs::Find(std::string_view name) const {
  return Find(name, HashOf(name));
}

const FormInputs::Field* FormInputs::Find(std::string_view name, uint32_t hash) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  // Linear probing from hash & mask ends at a free slot, which exists because Add keeps the table
  // at most half full.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = slots_[slot];
    if (entry == 0) return nullptr;
    const Field& field = fields_[entry - 1];
    // The stored hash is compared first, so names are compared only on a matching hash.
    if (field.hash == hash && NameOf(field) == name) return &field;
  }
}

uint32_t FormInputs::Keep(std::string_view text) {
  const auto at = static_cast<uint32_t>(text_.size());
  text_ += text;
  return at;
}

void FormInputs::Add(Field field) {
  field.hash = HashOf(NameOf(field));
  // A repeated name is dropped here, which is how the first value wins.
  if (Find(NameOf(field), field.hash) != nullptr) return;
  fields_.push_back(field);
  // Example: with 16 slots, the ninth field makes 18 > 16, so slots_ becomes 32 and all nine
  // fields are placed again, since each slot depends on the mask.
  if (fields_.size() * 2 <= slots_.size()) return Index(static_cast<uint32_t>(fields_.size() - 1));
  // Grown past half full: the table is made anew, twice as large.
  slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), 0);
  for (uint32_t i = 0; i < fields_.size(); ++i) Index(i);
}

void FormInputs::Index(uint32_t field) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = fields_[field].hash & mask;
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  // Index plus one is stored, because 0 marks a free slot.
  slots_[slot] = field + 1;
}

}  // namespace web
