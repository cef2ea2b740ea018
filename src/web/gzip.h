// gzip compression of answers with one deflate state per thread, reset between answers:
// setting a deflate state up for each answer would cost more than the compression.
#ifndef KUGELWERK_WEB_GZIP_H_
#define KUGELWERK_WEB_GZIP_H_

#include <memory>
#include <string>
#include <string_view>

namespace web {

class GzipCompressor {
 public:
  explicit GzipCompressor(int level);
  ~GzipCompressor();
  GzipCompressor(const GzipCompressor&) = delete;
  GzipCompressor& operator=(const GzipCompressor&) = delete;

  std::string Compress(std::string_view data);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Whether an Accept-Encoding header admits gzip.
bool AcceptsGzip(std::string_view accept_encoding);

}  // namespace web

#endif  // KUGELWERK_WEB_GZIP_H_
