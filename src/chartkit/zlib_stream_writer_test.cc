/*
 * These tests write streams through ZlibStreamWriter in its two passes: first every literal and
 * match is counted, then the same ones are written in the same order. zlib's `uncompress` must
 * then give back exactly what Expand builds from the tokens. A second test has the writer throw
 * std::logic_error when a byte is written without being counted, when less is written than was
 * counted, or when more is written than was counted.
 */
#include "chartkit/zlib_stream_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace chartkit {
namespace {

// A literal (distance 0) or a match.
struct Token {
  uint8_t byte;
  size_t length;
  // 0 marks a literal; for a literal, `length` is 1 and `byte` holds the value.
  uint32_t distance;
};

Token Literal(uint8_t byte) { return {byte, 1, 0}; }
Token Match(size_t length, uint32_t distance) { return {0, length, distance}; }

// The data the tokens stand for.
std::string Expand(const std::vector<Token>& tokens) {
  std::string data;
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      data.push_back(static_cast<char>(token.byte));
      continue;
    }
    // Copies one byte at a time from `distance` back, so a match may read bytes it has just made.
    // For example, Literal(7) followed by Match(100000, 1) yields 100001 sevens. `distance` must
    // not exceed the data already made.
    for (size_t i = 0; i < token.length; ++i) data.push_back(data[data.size() - token.distance]);
  }
  return data;
}

// The two loops must visit the tokens in the same order with the same values, or the writer's
// counts and writes disagree.
std::string Write(const std::vector<Token>& tokens) {
  ZlibStreamWriter writer;
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      writer.CountLiterals(token.byte, 1);
    } else {
      writer.CountMatch(token.length, token.distance);
    }
  }
  std::string stream;
  writer.Start(stream);
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      writer.Literal(token.byte);
    } else {
      writer.Match(token.length, token.distance);
    }
  }
  const std::string data = Expand(tokens);
  // `adler32(0, nullptr, 0)` gives zlib's starting value, and the checksum covers the uncompressed
  // data, not the stream.
  writer.Finish(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                        static_cast<uInt>(data.size())));
  return stream;
}

struct StreamCase {
  const char* name;
  std::vector<Token> tokens;

  friend void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<Token> EveryByte() {
  std::vector<Token> tokens;
  for (int byte = 0; byte < 256; ++byte) tokens.push_back(Literal(static_cast<uint8_t>(byte)));
  return tokens;
}

// Matches of every length up to 600 (so pieces of 258 with every rest) from 3 bytes back.
std::vector<Token> EveryLength() {
  std::vector<Token> tokens = {Literal(1), Literal(2), Literal(3)};
  for (size_t length = 3; length <= 600; ++length) {
    tokens.push_back(Match(length, 3));
    tokens.push_back(Literal(static_cast<uint8_t>(length)));
  }
  return tokens;
}

// Matches from every distance up to the window's 32 KB.
std::vector<Token> EveryDistance() {
  std::vector<Token> tokens;
  // 33000 bytes lie behind the first match, more than kMaxDistance, so every distance tried has
  // data to copy.
  for (int i = 0; i < 33000; ++i) tokens.push_back(Literal(static_cast<uint8_t>(i * 7 % 251)));
  for (uint32_t distance = 1; distance <= ZlibStreamWriter::kMaxDistance; distance += 97) {
    tokens.push_back(Match(3 + distance % 50, distance));
  }
  // The loop's last distance is 1 + 97 × 337 = 32690, so the window's full 32768 is added on its
  // own.
  tokens.push_back(Match(10, ZlibStreamWriter::kMaxDistance));
  return tokens;
}

const StreamCase kStreams[] = {
    {"OneLiteral", {Literal(0)}},       {"OneByteRepeated", {Literal(7), Match(100000, 1)}},
    {"EveryByte", EveryByte()},         {"EveryLength", EveryLength()},
    {"EveryDistance", EveryDistance()},
};

class ZlibStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ZlibStream, InflatesToTheDataOfItsLiteralsAndMatches) {
  const std::string stream = Write(GetParam().tokens);
  const std::string data = Expand(GetParam().tokens);
  // One byte is left spare so that output longer than expected shows up as a size mismatch or a
  // failed `uncompress`, instead of fitting exactly.
  std::string inflated(data.size() + 1, '\0');
  uLongf size = inflated.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                       reinterpret_cast<const Bytef*>(stream.data()), stream.size()),
            Z_OK);
  inflated.resize(size);
  EXPECT_EQ(inflated, data);
}

INSTANTIATE_TEST_SUITE_P(Streams, ZlibStream, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZlibStream, WritingOtherThanWasCountedIsRefused) {
  ZlibStreamWriter uncounted;
  uncounted.CountLiterals('a', 1);
  std::string stream;
  uncounted.Start(stream);
  // 'b' was never counted, so it has no code length and the write throws before anything is
  // stored.
  EXPECT_THROW(uncounted.Literal('b'), std::logic_error);

  ZlibStreamWriter unwritten;
  unwritten.CountLiterals('a', 1);
  // The 300-byte match (pieces 258 and 42) is counted but never written, so Finish finds the
  // cursor short of the room's end.
  unwritten.CountMatch(300, 1);
  unwritten.Start(stream);
  unwritten.Literal('a');
  EXPECT_THROW(unwritten.Finish(0), std::logic_error);

  // More than counted finds the room for the block full, before it writes past it.
  ZlibStreamWriter overwritten;
  overwritten.CountLiterals('a', 1);
  overwritten.CountLiterals('b', 1);
  overwritten.Start(stream);
  // The writes go on until Put sees the cursor past the end of the room. The extra word after the
  // room takes the last store.
  EXPECT_THROW(for (int i = 0; i < 1000; ++i) overwritten.Literal('a'), std::logic_error);
}

}  // namespace
}  // namespace chartkit
