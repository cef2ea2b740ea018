#include "generator/start_value.h"

#include "rtl/whole_number.h"

std::optional<uint32_t> ParseStartValue(std::string_view text) {
  const std::optional<int32_t> value = rtl::ParseWholeNumber(text);
  if (!value || *value < 0) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

uint32_t TipSeed(uint32_t start_value, int number) {
  // The finishing mix of MurmurHash3 over the start value and the tip number spread by the
  // golden ratio: every input bit reaches every output bit.
  uint32_t h = start_value ^ (static_cast<uint32_t>(number) * 0x9E3779B9u);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}
