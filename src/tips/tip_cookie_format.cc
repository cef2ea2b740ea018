#include "tips/tip_cookie_format.h"

#include "rtl/whole_number.h"

namespace {

constexpr char kSeparator = '_';

// Cuts the next cell text off `rest`. Once no separator is left, every further cell is
// empty and `rest` stays as it is.
std::string NextCellText(std::string_view& rest) {
  const std::size_t end = rest.find(kSeparator);
  if (end == std::string_view::npos) return {};
  std::string text(rest.substr(0, end));
  rest.remove_prefix(end + 1);
  return text;
}

}  // namespace

std::string EncodeTipps(const std::vector<TipTexts>& tips) {
  std::string value;
  for (const TipTexts& tip : tips) {
    for (const std::string& text : tip) {
      value += text;
      value += kSeparator;
    }
  }
  return value;
}

TipCookieReading ReadTipCookies(std::string_view tippanzahl,
                                const std::optional<std::string>& spalten, std::string_view tipps) {
  const std::optional<int32_t> rows = rtl::ParseWholeNumber(tippanzahl);
  if (!rows || *rows < 0 || *rows > kMaxTips) return {};

  // The rows exist before the columns are read, so a bad "Spalten" leaves them empty.
  TipCookieReading reading{std::vector<TipTexts>(*rows), false};
  const std::optional<int32_t> columns = spalten ? rtl::ParseWholeNumber(*spalten) : std::nullopt;
  if (!columns) return reading;
  // Too few columns for the cells the restore and the checks write.
  if (*rows > 0 && *columns > 0 && *columns < kTipGridColumns) return {};

  for (TipTexts& tip : reading.tips) {
    for (std::string& text : tip) text = NextCellText(tipps);
  }
  reading.complete = true;
  return reading;
}
