#include "web/gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <string_view>

namespace web {
namespace {

std::string Gunzip(const std::string& gzip) {
  z_stream s{};
  EXPECT_EQ(inflateInit2(&s, 15 + 16), Z_OK);
  std::string out(1 << 20, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  s.avail_in = static_cast<uInt>(gzip.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
  out.resize(s.total_out);
  inflateEnd(&s);
  return out;
}

// Answers of the same length that differ in one byte, each sent several times and in turns
// with others: every answer still comes out as itself.
TEST(GzipCompressor, RemembersAnswersButNeverSendsOneForAnother) {
  GzipCompressor compressor(9, /*remembers=*/true);
  const std::string page(40000, 'x');
  std::string other = page;
  other[20000] = 'y';
  const std::string small = "<div id=\"Status\">fertig</div>";
  std::string bigger(70000, 'z');
  for (int round = 0; round < 3; ++round) {
    for (const std::string* answer :
         std::initializer_list<const std::string*>{&page, &other, &small, &page, &bigger, &other}) {
      EXPECT_EQ(Gunzip(compressor.Compress(*answer)), *answer);
    }
    bigger += std::to_string(round);  // a new answer each round, which pushes an old one out
  }
}

TEST(AcceptsGzip, ReadsTheHeaderAsCodingsWithWeights) {
  const struct {
    std::string_view header;
    bool gzip;
  } cases[] = {
      {"", false},
      {"gzip", true},
      {"gzip, deflate, br", true},
      {"deflate, br", false},
      {"GZIP", true},
      {"x-gzip", true},
      {"br;q=1.0, gzip;q=0.8, *;q=0.1", true},
      {"gzip;q=0", false},
      {"gzip; q=0", false},
      {"gzip;Q=0.000", false},
      {"gzip;q=0.", false},
      {"gzip;q=0.001", true},
      {"deflate, gzip;q=0, br", false},
      {"*", true},
      {"*;q=0", false},
      {"gzip;q=0, *", false},
      {"*;q=0, gzip", true},
      {"identity;q=0, *;q=0.5", true},
      {"gzipped", false},
      {"br, xgzip", false},
      {" , ,gzip ,", true},
  };
  for (const auto& c : cases) EXPECT_EQ(AcceptsGzip(c.header), c.gzip) << '"' << c.header << '"';
}

}  // namespace
}  // namespace web
