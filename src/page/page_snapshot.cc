/*
 * Turns the main page's set-up into form-encoded text and back. EncodeSnapshot writes the version
 * and the tips first through EncodeSnapshotOwnFields, then each control as name=value, escaping
 * only the parts that need it. DecodeSnapshot splits on '&', decodes both sides of each part and
 * hands the tips field to DecodeTips. DecodeTips splits rows on '.' and numbers on '-' and checks
 * each number with LotteryNumber and each row with Distinct. TipOfTexts applies the same number
 * checks to a grid row's texts, so only rows that would decode are written.
 */
#include "page/page_snapshot.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "web/form_inputs.h"

namespace {

constexpr std::string_view kVersionField = "_v";
constexpr std::string_view kVersion = "1";
constexpr std::string_view kTipsField = "_tips";
// '.', '-' and 'k' are all unreserved. The tips value, written raw by EncodeSnapshotOwnFields,
// therefore needs no escape and passes through DecodeFormComponent unchanged.
constexpr char kRowSeparator = '.';
constexpr char kNumberSeparator = '-';
constexpr char kKeptSuffix = 'k';
constexpr int kHighestNumber = 49;

// Letters, digits and "-._~" stand as they are; everything else is a percent escape, so the
// decoder's '+' (a blank in forms) never comes from us.
bool IsUnreserved(unsigned char c) {
  // The argument is an unsigned char, so the bytes of non-ASCII letters such as the two of 'ü' are
  // never unreserved and always get escaped.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Names and most values (numbers, dates) need no escape: they are appended as they are.
void AppendComponent(std::string& out, std::string_view text) {
  // Plain texts such as "12" or "2024-05-04" are appended directly. A value like "a&b=c+ %ü" goes
  // through PercentEncode.
  if (std::all_of(text.begin(), text.end(), [](char c) { return IsUnreserved(c); })) {
    out += text;
  } else {
    out += web::PercentEncode(text, IsUnreserved);
  }
}

// The result always holds at least one part. "" gives one empty part, "1-2" gives "1" and "2", and
// "1-2-" gives "1", "2" and "", which is how a trailing separator shows up as an empty row.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// "1" to "49" exactly as written by std::to_string: no sign, blank or leading zero.
std::optional<int> LotteryNumber(std::string_view text) {
  // The length cap rejects "100" and three-digit texts. The leading-zero test rejects "0" and
  // "01". from_chars rejects "+1" and " 1", while "-1" parses but fails the range check below.
  if (text.empty() || text.size() > 2 || text[0] == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The end check rejects trailing characters, for example "4a".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < 1 || number > kHighestNumber) return std::nullopt;
  return number;
}

// Works on a sorted copy, so equal numbers become neighbours: {5,1,5,2,3,4} sorts to
// {1,2,3,4,5,5}, and adjacent_find finds the pair.
bool Distinct(const std::array<int, kTipNumbers>& numbers) {
  std::array<int, kTipNumbers> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

std::optional<SnapshotTip> DecodeTip(std::string_view row) {
  SnapshotTip tip;
  // Only one 'k' is removed, so "6kk" leaves "6k", which LotteryNumber refuses.
  if (!row.empty() && row.back() == kKeptSuffix) {
    tip.kept = true;
    row.remove_suffix(1);
  }
  const std::vector<std::string_view> parts = Split(row, kNumberSeparator);
  // A row needs exactly six parts: "1-2-3-4-5" gives five and "1-2-3-4-5-6-7" gives seven, and
  // both are refused.
  if (parts.size() != kTipNumbers) return std::nullopt;
  for (int place = 0; place < kTipNumbers; ++place) {
    const std::optional<int> number = LotteryNumber(parts[place]);
    if (!number) return std::nullopt;
    tip.numbers[place] = *number;
  }
  if (!Distinct(tip.numbers)) return std::nullopt;
  return tip;
}

std::optional<std::vector<SnapshotTip>> DecodeTips(std::string_view text) {
  std::vector<SnapshotTip> tips;
  // An empty value means no tips. Without this check, Split would give one empty row, and the
  // whole snapshot would be refused.
  if (text.empty()) return tips;
  const std::vector<std::string_view> rows = Split(text, kRowSeparator);
  // The row count is checked before any row is decoded, so an oversized value is refused without
  // building its tips.
  if (rows.size() > kMaxTips) return std::nullopt;
  for (const std::string_view row : rows) {
    const std::optional<SnapshotTip> tip = DecodeTip(row);
    if (!tip) return std::nullopt;
    tips.push_back(*tip);
  }
  return tips;
}

}  // namespace

// Always writes "_v=1&_tips=", even with no tips. Numbers come from std::to_string in exactly the
// form LotteryNumber accepts, for example {3,7,12,30,41,49} kept gives "3-7-12-30-41-49k".
std::string EncodeSnapshotOwnFields(const std::vector<SnapshotTip>& tips) {
  std::string out = std::string(kVersionField) + '=' + std::string(kVersion);
  out += '&';
  out += kTipsField;
  out += '=';
  for (std::size_t row = 0; row < tips.size(); ++row) {
    if (row > 0) out += kRowSeparator;
    const SnapshotTip& tip = tips[row];
    for (int place = 0; place < kTipNumbers; ++place) {
      if (place > 0) out += kNumberSeparator;
      out += std::to_string(tip.numbers[place]);
    }
    if (tip.kept) out += kKeptSuffix;
  }
  return out;
}

std::string EncodeSnapshot(const PageSnapshot& snapshot) {
  std::string out = EncodeSnapshotOwnFields(snapshot.tips);
  for (const auto& [name, value] : snapshot.controls) {
    out += '&';
    AppendComponent(out, name);
    out += '=';
    AppendComponent(out, value);
  }
  return out;
}

std::optional<PageSnapshot> DecodeSnapshot(std::string_view text) {
  PageSnapshot snapshot;
  // std::less<> allows lookup without building strings. The set holds decoded names, so a second
  // "_v" or a repeated control name refuses the text.
  std::set<std::string, std::less<>> names;
  bool has_version = false;
  for (const std::string_view part : Split(text, '&')) {
    const std::size_t equals = part.find('=');
    // A part without '=' refuses the text. This includes the single empty part Split returns for
    // an empty text.
    if (equals == std::string_view::npos) return std::nullopt;
    std::string name = web::DecodeFormComponent(part.substr(0, equals));
    std::string value = web::DecodeFormComponent(part.substr(equals + 1));
    if (name.empty() || !names.insert(name).second) return std::nullopt;
    if (name == kVersionField) {
      if (value != kVersion) return std::nullopt;
      has_version = true;
    } else if (name == kTipsField) {
      std::optional<std::vector<SnapshotTip>> tips = DecodeTips(value);
      if (!tips) return std::nullopt;
      snapshot.tips = std::move(*tips);
    } else if (name.front() == '_') {
      return std::nullopt;
    } else {
      // Values are kept as plain text. WriteControlValues checks them against their controls.
      snapshot.controls.emplace_back(std::move(name), std::move(value));
    }
  }
  // The version may stand anywhere among the parts but must be present.
  if (!has_version) return std::nullopt;
  return snapshot;
}

// kept is taken as given. A number text such as " 17" fails the two-character limit, and "" fails
// the empty check.
std::optional<SnapshotTip> TipOfTexts(const std::array<std::string, kTipNumbers>& texts,
                                      bool kept) {
  SnapshotTip tip;
  tip.kept = kept;
  for (int place = 0; place < kTipNumbers; ++place) {
    const std::optional<int> number = LotteryNumber(texts[place]);
    if (!number) return std::nullopt;
    tip.numbers[place] = *number;
  }
  if (!Distinct(tip.numbers)) return std::nullopt;
  return tip;
}
