// A 64-bit hash of content, to tell versions of it apart (a static file's ETag and address,
// the draw history's version). Not for security: whoever can change the content can choose
// its hash.
#ifndef KUGELWERK_RTL_CONTENT_HASH_H_
#define KUGELWERK_RTL_CONTENT_HASH_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

class ContentHash {
 public:
  void Add(uint64_t word);
  // The bytes and their count, so that no two different byte strings run together.
  void Add(std::string_view bytes);
  uint64_t value() const;

 private:
  uint64_t state_ = 0x6A09E667F3BCC908;
};

// The hash of `bytes` as 16 hexadecimal digits.
std::string HexContentHash(std::string_view bytes);

}  // namespace rtl

#endif  // KUGELWERK_RTL_CONTENT_HASH_H_
