/*
 * Owns a libdeflate gzip compressor through a unique_ptr whose Freer releases it, with an optional
 * round-robin cache of four inputs and their compressed bytes. It also parses an Accept-Encoding
 * header into codings, parameters and weights to decide whether gzip is admitted.
 */
#include "web/gzip.h"

#include <libdeflate.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace web {

void GzipCompressor::Freer::operator()(libdeflate_compressor* compressor) const {
  libdeflate_free_compressor(compressor);
}

GzipCompressor::GzipCompressor(int level, bool remembers)
    : compressor_(libdeflate_alloc_compressor(level)), remembers_(remembers) {
  // libdeflate gives no compressor for a level it does not support, so a bad level fails here, at
  // construction.
  if (!compressor_) throw std::runtime_error("libdeflate: kein Kompressor für diese Stufe");
}

GzipCompressor::~GzipCompressor() = default;

std::string GzipCompressor::Compress(std::string_view data) {
  if (remembers_) {
    // A hit needs the whole input equal byte for byte, so answers differing in one byte never
    // share a result.
    for (const Remembered& r : remembered_) {
      if (r.data == data) return r.gzip;
    }
  }
  std::string out;
  // The bound is the largest result there can be: the compression cannot run out of room.
  out.resize(libdeflate_gzip_compress_bound(compressor_.get(), data.size()));
  out.resize(libdeflate_gzip_compress(compressor_.get(), data.data(), data.size(), out.data(),
                                      out.size()));
  // libdeflate reports failure as a size of 0.
  if (out.empty()) throw std::runtime_error("libdeflate: Kompression fehlgeschlagen");
  if (remembers_) {
    remembered_[next_to_forget_] = {std::string(data), out};
    // Slots are overwritten in turn: the fifth new input replaces the first.
    next_to_forget_ = (next_to_forget_ + 1) % remembered_.size();
  }
  return out;
}

namespace {

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The text up to `separator` (or all of it), taken off the front of `rest` with the separator.
std::string_view NextPart(std::string_view& rest, char separator) {
  const std::size_t at = rest.find(separator);
  const std::string_view part = rest.substr(0, at);
  rest.remove_prefix(at == std::string_view::npos ? rest.size() : at + 1);
  return part;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A weight of 0 ("0", "0.", "0.000") refuses the coding; any other refuses nothing.
bool IsZeroWeight(std::string_view q) {
  if (!q.starts_with('0')) return false;
  q.remove_prefix(1);
  if (q.empty()) return true;
  // "0", "0." and "0.000" are zero; "0.001" and "1" are not.
  return q.front() == '.' && q.find_first_not_of('0', 1) == std::string_view::npos;
}

}  // namespace

bool AcceptsGzip(std::string_view accept_encoding) {
  std::optional<bool> gzip;
  std::optional<bool> any;
  while (!accept_encoding.empty()) {
    std::string_view element = NextPart(accept_encoding, ',');
    const std::string_view coding = Trim(NextPart(element, ';'));
    bool refused = false;
    while (!element.empty()) {
      std::string_view parameter = NextPart(element, ';');
      const std::string_view name = Trim(NextPart(parameter, '='));
      // Only a q parameter counts, and the last one in an element decides.
      if (EqualsIgnoringCase(name, "q")) refused = IsZeroWeight(Trim(parameter));
    }
    // A later element for the same coding overrides an earlier one. In "gzip;q=0, *", gzip is
    // named and refused, so the result is false although "*" admits.
    if (EqualsIgnoringCase(coding, "gzip") || EqualsIgnoringCase(coding, "x-gzip")) {
      gzip = !refused;
    } else if (coding == "*") {
      any = !refused;
    }
  }
  // gzip named decides; otherwise "*" stands for it.
  return gzip.value_or(any.value_or(false));
}

}  // namespace web
