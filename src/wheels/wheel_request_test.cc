/*
 * Drives ParseWheelRequest through separators and ordering, through each refusal with its exact
 * German message, and through blank and padded budgets.
 */
#include "wheels/wheel_request.h"

#include <gtest/gtest.h>

namespace wheels {
namespace {

TEST(WheelRequest, ReadsNumbersSeparatedByBlanksOrCommasInAnyOrder) {
  // A comma with a blank, a doubled comma and a tab all act as separators. The numbers come back
  // sorted.
  const ParsedWheelRequest parsed = ParseWheelRequest("12, 3 7,,9 1\t44 20", "3", "6", "");
  ASSERT_TRUE(parsed.request) << parsed.error;
  EXPECT_EQ(parsed.request->numbers, (std::vector<int>{1, 3, 7, 9, 12, 20, 44}));
  EXPECT_EQ(parsed.request->guarantee, (Guarantee{3, 6}));
  EXPECT_FALSE(parsed.request->budget);
}

TEST(WheelRequest, RefusesBadInputWithAGermanReason) {
  struct Case {
    const char* numbers;
    const char* t;
    const char* m;
    const char* budget;
    const char* error;
  };
  // The cases cover: six numbers (too few), 50 and 0 (range), a repeated 6 (duplicate), "-7", ";"
  // and an eight-character "00000007" (syntax), t of 1 or not a number, m below or above its
  // range, and budgets of 0 and 2001.
  const Case cases[] = {
      {"1 2 3 4 5 6", "3", "6", "", "Bitte 7 bis 49 verschiedene Zahlen wählen."},
      {"1 2 3 4 5 6 50", "3", "6", "", "Die Zahlen müssen zwischen 1 und 49 liegen."},
      {"0 1 2 3 4 5 6", "3", "6", "", "Die Zahlen müssen zwischen 1 und 49 liegen."},
      {"1 2 3 4 5 6 6", "3", "6", "", "Jede Zahl darf nur einmal vorkommen."},
      {"1 2 3 4 5 6 -7", "3", "6", "",
       "Bitte nur Zahlen von 1 bis 49 angeben, getrennt durch Leerzeichen oder Kommas."},
      {"1 2 3 4 5 6 7;8", "3", "6", "",
       "Bitte nur Zahlen von 1 bis 49 angeben, getrennt durch Leerzeichen oder Kommas."},
      {"1 2 3 4 5 6 00000007", "3", "6", "",
       "Bitte nur Zahlen von 1 bis 49 angeben, getrennt durch Leerzeichen oder Kommas."},
      {"1 2 3 4 5 6 7", "1", "6", "", "Die Trefferzahl muss zwischen 2 und 6 liegen."},
      {"1 2 3 4 5 6 7", "x", "6", "", "Die Trefferzahl muss zwischen 2 und 6 liegen."},
      {"1 2 3 4 5 6 7", "4", "3", "",
       "Die Zahl der Gewinnzahlen unter Ihren Zahlen muss zwischen 4 und 6 liegen."},
      {"1 2 3 4 5 6 7", "4", "7", "",
       "Die Zahl der Gewinnzahlen unter Ihren Zahlen muss zwischen 4 und 6 liegen."},
      {"1 2 3 4 5 6 7", "3", "6", "0",
       "Das Budget muss eine ganze Zahl von 1 bis 2000 Tipps sein."},
      {"1 2 3 4 5 6 7", "3", "6", "2001",
       "Das Budget muss eine ganze Zahl von 1 bis 2000 Tipps sein."},
  };
  for (const Case& c : cases) {
    const ParsedWheelRequest parsed = ParseWheelRequest(c.numbers, c.t, c.m, c.budget);
    // Each refusal must also leave the request empty, not just set the error.
    EXPECT_FALSE(parsed.request) << c.numbers;
    EXPECT_EQ(parsed.error, c.error) << c.numbers << " / " << c.t << " / " << c.m;
  }
}

TEST(WheelRequest, ABlankBudgetIsNoBudget) {
  // The request is dereferenced directly, so these inputs must parse. Two blanks give no budget,
  // and " 5 " gives 5.
  EXPECT_FALSE(ParseWheelRequest("1 2 3 4 5 6 7", "3", "6", "  ").request->budget);
  EXPECT_EQ(ParseWheelRequest("1 2 3 4 5 6 7", "3", "6", " 5 ").request->budget, 5);
}

}  // namespace
}  // namespace wheels
