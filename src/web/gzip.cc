#include "web/gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace web {

struct GzipCompressor::State {
  explicit State(int level) {
    // 15 window bits + 16: a gzip wrapper instead of zlib's.
    if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("zlib: deflateInit2 fehlgeschlagen");
    }
  }
  ~State() { deflateEnd(&stream); }
  z_stream stream{};
};

GzipCompressor::GzipCompressor(int level) : state_(std::make_unique<State>(level)) {}

GzipCompressor::~GzipCompressor() = default;

std::string GzipCompressor::Compress(std::string_view data) {
  const bool large = data.size() >= kRememberFrom;
  if (large) {
    for (const Remembered& r : remembered_) {
      if (r.data == data) return r.gzip;
    }
  }
  z_stream& s = state_->stream;
  deflateReset(&s);
  std::string out;
  out.resize(deflateBound(&s, static_cast<uLong>(data.size())));
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  if (deflate(&s, Z_FINISH) != Z_STREAM_END)
    throw std::runtime_error("zlib: deflate unvollständig");
  out.resize(out.size() - s.avail_out);
  if (large) {
    remembered_[next_to_forget_] = {std::string(data), out};
    next_to_forget_ = (next_to_forget_ + 1) % remembered_.size();
  }
  return out;
}

bool AcceptsGzip(std::string_view accept_encoding) {
  const std::size_t at = accept_encoding.find("gzip");
  if (at == std::string_view::npos) return false;
  const std::string_view rest = accept_encoding.substr(at + 4);
  // "gzip;q=0" refuses it.
  return !(rest.starts_with(";q=0") && !rest.starts_with(";q=0."));
}

}  // namespace web
