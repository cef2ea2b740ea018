#include "chartkit/huffman_code.h"

#include <algorithm>

namespace chartkit {
namespace {

// The depth of each leaf of a Huffman tree over `weights` (all above 0, in ascending order).
// Two queues instead of a heap: the leaves are sorted, and the inner nodes come out in
// ascending order by themselves.
std::vector<int> LeafDepths(const std::vector<uint64_t>& weights) {
  const size_t leaves = weights.size();
  std::vector<uint64_t> weight(weights);
  weight.resize(2 * leaves - 1);
  std::vector<size_t> parent(2 * leaves - 1, 0);
  size_t next_leaf = 0;
  size_t next_inner = leaves;
  auto take_smallest = [&](size_t made) {
    if (next_leaf < leaves && (next_inner == made || weight[next_leaf] <= weight[next_inner])) {
      return next_leaf++;
    }
    return next_inner++;
  };
  for (size_t made = leaves; made < 2 * leaves - 1; ++made) {
    const size_t first = take_smallest(made);
    const size_t second = take_smallest(made);
    weight[made] = weight[first] + weight[second];
    parent[first] = made;
    parent[second] = made;
  }
  // A parent is made after its children: from the root down, each depth is known in time.
  std::vector<int> depth(2 * leaves - 1, 0);
  for (size_t node = 2 * leaves - 1; node-- > 0;) {
    if (node != 2 * leaves - 2) depth[node] = depth[parent[node]] + 1;
  }
  depth.resize(leaves);
  return depth;
}

}  // namespace

std::vector<uint8_t> HuffmanCodeLengths(std::span<const uint32_t> frequencies, int max_length) {
  std::vector<uint8_t> lengths(frequencies.size(), 0);
  // Each used symbol as its weight above its number, so that one plain sort orders them by
  // weight, and alike weights by symbol, without the stable sort's buffer and comparisons
  // through a table of weights.
  constexpr int kSymbolBits = 16;
  constexpr uint64_t kSymbol = (uint64_t{1} << kSymbolBits) - 1;
  std::vector<uint64_t> keys;
  for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
    if (frequencies[symbol] > 0) {
      keys.push_back(uint64_t{frequencies[symbol]} << kSymbolBits | symbol);
    }
  }
  if (keys.size() == 1) lengths[keys.front() & kSymbol] = 1;
  if (keys.size() <= 1) return lengths;

  std::vector<uint64_t> sorted(keys.size());
  while (true) {
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < keys.size(); ++i) sorted[i] = keys[i] >> kSymbolBits;
    const std::vector<int> depths = LeafDepths(sorted);
    if (*std::max_element(depths.begin(), depths.end()) <= max_length) {
      for (size_t i = 0; i < keys.size(); ++i) {
        lengths[keys[i] & kSymbol] = static_cast<uint8_t>(depths[i]);
      }
      return lengths;
    }
    // Halving brings rare and frequent symbols closer, and so the tree flatter; at the end
    // all are equal, and the tree is as flat as it gets.
    for (uint64_t& key : keys) {
      key = ((key >> kSymbolBits) + 1) / 2 << kSymbolBits | (key & kSymbol);
    }
  }
}

std::vector<uint16_t> CanonicalCodes(std::span<const uint8_t> lengths) {
  const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  std::vector<int> count(longest + 1, 0);
  for (uint8_t length : lengths) ++count[length];
  count[0] = 0;
  // The first code of each length: shorter codes come first, then by symbol.
  std::vector<uint32_t> next(longest + 1, 0);
  uint32_t code = 0;
  for (int length = 1; length <= longest; ++length) {
    code = (code + count[length - 1]) << 1;
    next[length] = code;
  }
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    const int length = lengths[symbol];
    if (length == 0) continue;
    const uint32_t value = next[length]++;
    uint32_t reversed = 0;
    for (int bit = 0; bit < length; ++bit) reversed |= ((value >> bit) & 1) << (length - 1 - bit);
    codes[symbol] = static_cast<uint16_t>(reversed);
  }
  return codes;
}

}  // namespace chartkit
