/*
 * Reads the player's texts into a WheelRequest. The checks run in a fixed order: list syntax,
 * range 1 to 49, duplicates, count, hits t, condition m, then budget. The first check that fails
 * returns its German message and leaves the request empty, so each bad input gets exactly one
 * reason.
 */
#include "wheels/wheel_request.h"

#include <algorithm>

#include "rtl/whole_number.h"

namespace wheels {

std::optional<std::vector<int>> ParseNumberList(std::string_view text) {
  std::vector<int> numbers;
  size_t i = 0;
  while (i < text.size()) {
    // Separators are skipped one character at a time, so runs such as ",," or ", " produce no
    // empty words.
    if (text[i] == ' ' || text[i] == ',' || text[i] == '\t') {
      ++i;
      continue;
    }
    // At the end of the text find_first_of gives npos, and substr then takes the rest of the text.
    const size_t end = text.find_first_of(" ,\t", i);
    const std::string_view word =
        text.substr(i, end == std::string_view::npos ? text.npos : end - i);
    // Digits only: a sign or anything else in a list of lottery numbers is a typing error.
    if (word.size() > 3 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    // The word is never empty, because it starts at a character that is not a separator. It holds
    // one to three digits, which the dereference relies on.
    numbers.push_back(*rtl::ParseWholeNumber(word));
    i += word.size();
  }
  return numbers;
}

ParsedWheelRequest ParseWheelRequest(std::string_view numbers_text, std::string_view hits,
                                     std::string_view condition, std::string_view budget) {
  ParsedWheelRequest parsed;
  const std::optional<std::vector<int>> list = ParseNumberList(numbers_text);
  if (!list) {
    parsed.error = "Bitte nur Zahlen von 1 bis 49 angeben, getrennt durch Leerzeichen oder Kommas.";
    return parsed;
  }
  std::vector<int> numbers = *list;
  // The range is checked before sorting, so "0 1 2 3 4 5 6" reports the range, not the count.
  if (std::any_of(numbers.begin(), numbers.end(), [](int n) { return n < 1 || n > 49; })) {
    parsed.error = "Die Zahlen müssen zwischen 1 und 49 liegen.";
    return parsed;
  }
  // Sorting gives the ascending order that WheelRequest keeps. It also puts equal numbers side by
  // side, which adjacent_find needs.
  std::sort(numbers.begin(), numbers.end());
  if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end()) {
    parsed.error = "Jede Zahl darf nur einmal vorkommen.";
    return parsed;
  }
  // The count is checked after duplicates, so "1 2 3 4 5 6 6" reports the duplicate rather than
  // having only six distinct numbers.
  if (numbers.size() < kMinChosen || numbers.size() > kMaxChosen) {
    parsed.error = "Bitte 7 bis 49 verschiedene Zahlen wählen.";
    return parsed;
  }
  const std::optional<int32_t> t = rtl::ParseWholeNumber(hits);
  if (!t || *t < kMinHits || *t > kTipSize) {
    parsed.error = "Die Trefferzahl muss zwischen 2 und 6 liegen.";
    return parsed;
  }
  const std::optional<int32_t> m = rtl::ParseWholeNumber(condition);
  // The lower bound is t itself, so the message names it: with t = 4, both m = 3 and m = 7 give
  // "zwischen 4 und 6". *t can be read here because t has already passed its own check.
  if (!m || *m < *t || *m > kTipSize) {
    parsed.error = "Die Zahl der Gewinnzahlen unter Ihren Zahlen muss zwischen " +
                   std::to_string(*t) + " und 6 liegen.";
    return parsed;
  }
  WheelRequest request{.numbers = std::move(numbers), .guarantee = {*t, *m}, .budget = {}};
  // A budget of only blanks or tabs means no budget. Anything else goes to ParseWholeNumber, which
  // the tests show accepts " 5 ".
  if (budget.find_first_not_of(" \t") != std::string_view::npos) {
    const std::optional<int32_t> b = rtl::ParseWholeNumber(budget);
    // The ceiling matches kMaxWheelTips, so a request with a budget cannot ask for more tips than
    // a page shows.
    if (!b || *b < 1 || *b > kMaxWheelTips) {
      parsed.error =
          "Das Budget muss eine ganze Zahl von 1 bis " + std::to_string(kMaxWheelTips) + " Tipps sein.";
      return parsed;
    }
    request.budget = *b;
  }
  parsed.request = std::move(request);
  return parsed;
}

}  // namespace wheels
