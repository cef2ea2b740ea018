#include "rtl/content_hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rtl {
namespace {

TEST(ContentHash, SameBytesSameHashAndAnyChangeAnother) {
  const std::string text(1000, 'x');
  EXPECT_EQ(HexContentHash(text), HexContentHash(std::string(1000, 'x')));
  EXPECT_EQ(HexContentHash(text).size(), 16u);
  std::set<std::string> hashes = {HexContentHash(""), HexContentHash(text)};
  for (size_t at : {0u, 7u, 8u, 999u}) {
    std::string changed = text;
    changed[at] = 'y';
    hashes.insert(HexContentHash(changed));
  }
  // Trailing zero bytes count: the length is part of the hash.
  hashes.insert(HexContentHash(std::string("x\0", 2)));
  hashes.insert(HexContentHash("x"));
  EXPECT_EQ(hashes.size(), 8u);
}

}  // namespace
}  // namespace rtl
