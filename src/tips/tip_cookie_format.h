// The value format of the tip cookies "Tippanzahl", "Spalten" and "Tipps", and the rules
// by which a restore reads them back. Cookie values come from the browser and are
// untrusted: a reading never yields more rows than the page makes, nor a grid too narrow
// for the checks.
#ifndef KUGELWERK_TIPS_TIP_COOKIE_FORMAT_H_
#define KUGELWERK_TIPS_TIP_COOKIE_FORMAT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tips/tip_rows.h"

// "Tipps": every number cell's text followed by "_", row by row ("4_9_17_26_33_48_").
std::string EncodeTipps(const std::vector<TipTexts>& tips);

// What a restore gives the grid. When `complete` is false the reading failed part way and
// `tips` is what the grid is left with; the page then alerts and skips the check.
struct TipCookieReading {
  std::vector<TipTexts> tips;
  bool complete = false;
};

// Reads the three cookie values of a browser that sent "Tippanzahl". A "Spalten" from 1 to
// 9 fails a reading with rows; any other count keeps the grid's columns. Cells that
// "Tipps" runs short of stay empty.
TipCookieReading ReadTipCookies(std::string_view tippanzahl,
                                const std::optional<std::string>& spalten, std::string_view tipps);

#endif  // KUGELWERK_TIPS_TIP_COOKIE_FORMAT_H_
