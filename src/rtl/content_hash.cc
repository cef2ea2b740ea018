#include "rtl/content_hash.h"

#include <bit>
#include <cstring>

namespace rtl {
namespace {

// MurmurHash3's mixing of one 64-bit block and its finaliser: every input bit reaches every
// output bit, at a few cycles a word.
constexpr uint64_t kC1 = 0x87C37B91114253D5;
constexpr uint64_t kC2 = 0x4CF5AD432745937F;

uint64_t Finalise(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCD;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53;
  h ^= h >> 33;
  return h;
}

}  // namespace

void ContentHash::Add(uint64_t word) {
  word *= kC1;
  word = std::rotl(word, 31);
  word *= kC2;
  state_ ^= word;
  state_ = std::rotl(state_, 27) * 5 + 0x52DCE729;
}

void ContentHash::Add(std::string_view bytes) {
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    Add(word);
  }
  uint64_t tail = 0;
  if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
  Add(tail);
  Add(static_cast<uint64_t>(bytes.size()));
}

uint64_t ContentHash::value() const { return Finalise(state_); }

std::string HexContentHash(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  uint64_t value = hash.value();
  for (int i = 15; i >= 0; --i, value >>= 4) hex[i] = kDigits[value & 0xF];
  return hex;
}

}  // namespace rtl
