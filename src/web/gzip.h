// gzip compression of answers with one deflate state per thread, reset between answers:
// setting a deflate state up for each answer would cost more than the compression. A
// compressor for answers alike for many remembers the last few with their compressed bytes:
// the page that every new visitor gets is the same, and it is compressed once instead of for
// each of them.
#ifndef KUGELWERK_WEB_GZIP_H_
#define KUGELWERK_WEB_GZIP_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace web {

// The level of the page's answers, by measurement (bench/answers.cc): levels 1 to 3 take the
// same fast path of zlib, and 3 packs best of them; from 4 on, zlib searches for longer
// matches. A 12-tip click's 20-odd KB answer takes 45 us at 3 against 100 us at 6, for 15 %
// more bytes; the whole page 0.5 ms against 1.1 ms, for 15 % more.
inline constexpr int kAnswerGzipLevel = 3;
// Answers alike for many are compressed once: they take the smallest form (the page of a new
// visit 13 KB against 15 KB at level 3, a seventh of a first visit's bytes).
inline constexpr int kAlikeGzipLevel = 9;

// Below about a kilobyte gzip saves less than a packet and costs more than the rest of a
// short answer: such answers go as they are.
inline constexpr std::size_t kGzipFrom = 1024;
inline bool WorthGzipping(std::size_t bytes) { return bytes >= kGzipFrom; }

class GzipCompressor {
 public:
  // `remembers`: for answers alike for many, which come again.
  explicit GzipCompressor(int level, bool remembers = false);
  ~GzipCompressor();
  GzipCompressor(const GzipCompressor&) = delete;
  GzipCompressor& operator=(const GzipCompressor&) = delete;

  std::string Compress(std::string_view data);

 private:
  struct Remembered {
    std::string data;
    std::string gzip;
  };

  struct State;
  std::unique_ptr<State> state_;
  const bool remembers_;
  std::array<Remembered, 4> remembered_;
  std::size_t next_to_forget_ = 0;
};

// Whether an Accept-Encoding header admits gzip: named with a weight above 0 ("x-gzip" too,
// any case), or not named and "*" admitted. A weight of 0 refuses it.
bool AcceptsGzip(std::string_view accept_encoding);

}  // namespace web

#endif  // KUGELWERK_WEB_GZIP_H_
