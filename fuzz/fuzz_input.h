// Splits a fuzzer's input into the pieces a target needs, taking bytes from the front, so
// that a seed can be written by hand: a byte is a choice, a string is a length byte and
// that many bytes. An input that runs short yields zeros and empty strings.
#ifndef KUGELWERK_FUZZ_FUZZ_INPUT_H_
#define KUGELWERK_FUZZ_FUZZ_INPUT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : rest_(data, size) {}

  bool empty() const { return rest_.empty(); }

  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const uint8_t byte = rest_.front();
    rest_ = rest_.subspan(1);
    return byte;
  }

  std::string Bytes(std::size_t count) {
    count = std::min(count, rest_.size());
    std::string bytes(rest_.begin(), rest_.begin() + static_cast<std::ptrdiff_t>(count));
    rest_ = rest_.subspan(count);
    return bytes;
  }

  // A length byte, then up to that many bytes.
  std::string String() { return Bytes(Byte()); }

  // Everything not taken yet.
  std::string Rest() { return Bytes(rest_.size()); }

 private:
  std::span<const uint8_t> rest_;
};

#endif  // KUGELWERK_FUZZ_FUZZ_INPUT_H_
