// gzip compression of answers with libdeflate, one compressor per thread kept for every answer
// it compresses: setting a compressor up for each answer would cost more than the compression.
// Answers are whole in memory, so a whole-buffer compressor serves them; it takes half of
// zlib's time for a slightly smaller result (bench/answers.cc prints both libraries). A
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

struct libdeflate_compressor;

namespace web {

// The levels are libdeflate's (1 to 12). The level of the page's answers, by measurement
// (bench/answers.cc): a 12-tip click's 15 KB answer takes 22 us at 1 against 29 us with zlib's
// level 3, for a few bytes fewer; the whole page 0.2 ms against 0.45 ms, for 2 % fewer. From 2
// on, libdeflate's searches cost half as much again for 1-6 % fewer bytes.
inline constexpr int kAnswerGzipLevel = 1;
// Answers alike for many are compressed once: they take a small form (the page of a new visit
// 12.6 KB against 15 KB at level 1, a seventh of a first visit's bytes) at 1.5 ms; the levels
// above 9 save another 2 % for 6 to 14 times the time.
inline constexpr int kAlikeGzipLevel = 9;
// A static file is compressed once when the server starts: the smallest form there is.
inline constexpr int kSmallestGzipLevel = 12;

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

  struct Freer {
    void operator()(libdeflate_compressor* compressor) const;
  };
  std::unique_ptr<libdeflate_compressor, Freer> compressor_;
  const bool remembers_;
  std::array<Remembered, 4> remembered_;
  std::size_t next_to_forget_ = 0;
};

// Whether an Accept-Encoding header admits gzip: named with a weight above 0 ("x-gzip" too,
// any case), or not named and "*" admitted. A weight of 0 refuses it.
bool AcceptsGzip(std::string_view accept_encoding);

}  // namespace web

#endif  // KUGELWERK_WEB_GZIP_H_
