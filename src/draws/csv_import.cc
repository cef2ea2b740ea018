#include "draws/csv_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "draws/draw_values.h"
#include "rtl/date_text.h"
#include "rtl/whole_number.h"

namespace {

constexpr std::string_view kHeader = "date;n1;n2;n3;n4;n5;n6;zusatzzahl;superzahl;spiel77;super6";
constexpr std::size_t kFieldCount = 11;

// What is wrong with a line; ImportDrawCsv puts the line number in front.
struct LineError {
  std::string reason;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// n separators give n + 1 fields. An empty line gives one empty field, and "a;;b" gives three
// fields.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t semicolon = line.find(';');
    fields.push_back(line.substr(0, semicolon));
    if (semicolon == std::string_view::npos) return fields;
    line.remove_prefix(semicolon + 1);
  }
}

// The range is checked before the narrowing cast, so the value always fits into uint8_t.
uint8_t Number(std::string_view field, int low, int high, const std::string& name) {
  const std::optional<int32_t> value = rtl::ParseWholeNumber(field);
  if (!value || *value < low || *value > high) {
    throw LineError{name + " ist keine Zahl von " + std::to_string(low) + " bis " +
                    std::to_string(high) + ": " + Quoted(field)};
  }
  return static_cast<uint8_t>(*value);
}

template <std::size_t kDigits>
std::array<uint8_t, kDigits> DigitsOf(std::string_view field, const std::string& description) {
  std::array<uint8_t, kDigits> digits;
  digits.fill(kUnknownValue);
  // An empty field marks a game the draw did not have, so every digit keeps kUnknownValue.
  if (field.empty()) return digits;
  if (field.size() != kDigits ||
      !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw LineError{description + ": " + Quoted(field)};
  }
  // Each character becomes one digit, so leading zeros survive: "0000001" becomes 0,0,0,0,0,0,1.
  std::transform(field.begin(), field.end(), digits.begin(),
                 [](char c) { return static_cast<uint8_t>(c - '0'); });
  return digits;
}

DrawRecord ParseLine(std::string_view line, std::optional<double> previous_day) {
  const std::vector<std::string_view> fields = Split(line);
  if (fields.size() != kFieldCount) {
    throw LineError{std::to_string(kFieldCount) + " Felder erwartet, " +
                    std::to_string(fields.size()) + " gefunden"};
  }
  DrawRecord record;
  const std::optional<double> day = rtl::ParseIsoDate(fields[0]);
  if (!day) throw LineError{"Datum ist kein Datum JJJJ-MM-TT: " + Quoted(fields[0])};
  // An equal date is rejected as well as an earlier one.
  if (previous_day && *day <= *previous_day) {
    throw LineError{"Datum liegt nicht nach dem Datum der Zeile davor: " + Quoted(fields[0])};
  }
  record.Datum = *day;

  for (std::size_t i = 0; i < 6; ++i) {
    const std::string name = "Zahl " + std::to_string(i + 1);
    record.Zahlen[i] = Number(fields[1 + i], 1, 49, name);
    // The number is compared only with the places before it, so the message names the earlier
    // place. Example: "4;11;19;27;11" reports Zahl 5 as equal to Zahl 2.
    const auto earlier =
        std::find(record.Zahlen.begin(), record.Zahlen.begin() + i, record.Zahlen[i]);
    if (earlier != record.Zahlen.begin() + i) {
      throw LineError{name + " ist gleich Zahl " +
                      std::to_string(earlier - record.Zahlen.begin() + 1) + ": " +
                      Quoted(fields[1 + i])};
    }
  }
  // An empty field is written out of range, so that the page can tell it from a real 0.
  record.Zahlen[6] = fields[7].empty() ? kUnknownValue : Number(fields[7], 1, 49, "Zusatzzahl");
  record.Zahlen[7] = fields[8].empty() ? kUnknownValue : Number(fields[8], 0, 9, "Superzahl");
  record.Spiel77 = DigitsOf<7>(fields[9], "Spiel 77 ist keine siebenstellige Zahl");
  record.Super6 = DigitsOf<6>(fields[10], "Super 6 ist keine sechsstellige Zahl");
  return record;
}

}  // namespace

CsvImportResult ImportDrawCsv(std::string_view csv_text) {
  CsvImportResult result;
  std::size_t line_number = 0;
  std::optional<double> previous_day;
  // At least one round, so that an empty text fails for want of its header.
  do {
    const std::size_t newline = csv_text.find('\n');
    std::string_view line = csv_text.substr(0, newline);
    // Without a newline, the rest of the text is the last line. A single final "\n" leaves nothing
    // behind, so it adds no empty line, while "\n\n" leaves an empty line that fails its field
    // count.
    csv_text.remove_prefix(newline == std::string_view::npos ? csv_text.size() : newline + 1);
    // Dropping the CR lets CRLF files compare equal to the header and parse the same way.
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++line_number;
    try {
      if (line_number == 1) {
        if (line != kHeader) throw LineError{"Kopfzeile erwartet: " + Quoted(kHeader)};
        // In a do-while loop, continue jumps to the loop condition, so a text that is only the
        // header ends with no records.
        continue;
      }
      result.records.push_back(ParseLine(line, previous_day));
      previous_day = result.records.back().Datum;
    } catch (LineError& error) {
      // A fresh result is used so that the records already read before the bad line are dropped.
      CsvImportResult failed;
      failed.error = "Zeile " + std::to_string(line_number) + ": " + std::move(error.reason);
      return failed;
    }
  } while (!csv_text.empty());
  return result;
}
