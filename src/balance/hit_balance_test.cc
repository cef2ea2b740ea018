/*
 * Checks the hit balance against the rules of both eras. Each single-draw case runs through
 * ResultOf and through ComputeHitBalance, so the plain rules and the fast count must agree on it,
 * and prize classes may appear only for draws from 04.05.2013 on. Further tests pin the class
 * numbering, the window's open start and closed end, and the choice of best draw. A last test
 * makes the two counts agree on random tips and draws.
 */
#include "balance/hit_balance.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "draws/additional_number.h"
#include "rtl/date_text.h"
#include "tests/fixtures/page_fixture.h"

namespace {

using enum Result;

// Every case plays this one tip, so a draw's hits are simply how many of 1 to 6 it holds.
constexpr SixNumbers kTip = {1, 2, 3, 4, 5, 6};

// One rule: a draw, the player's super number (nullopt for unknown) and the expected result,
// nullopt where the draw gives none.
struct Case {
  const char* rule;
  DrawRecord draw;
  std::optional<int> super_number;
  std::optional<Result> result;
};

// A tip against one draw of each era, with and without additional and super number.
// 01.05.2013 (a Wednesday) is the last draw with an additional number, 04.05.2013 (a
// Saturday) the first without.
const std::vector<Case>& Cases() {
  // Built once and handed out by reference. As the expected results show, Draw's third argument
  // acts as the additional number and its fourth as the drawn super number.
  static const std::vector<Case> cases = {
      {"six with the super number before 2013", Draw("22.09.2012", {1, 2, 3, 4, 5, 6}, 9, 7), 7,
       k6Super},
      {"six without the super number", Draw("22.09.2012", {1, 2, 3, 4, 5, 6}, 9, 3), 7, k6},
      {"five and the additional number", Draw("22.09.2012", {1, 2, 3, 4, 5, 40}, 6, 3), 7,
       k5Additional},
      {"five and the super number before 2013 are five",
       Draw("22.09.2012", {1, 2, 3, 4, 5, 40}, 41, 7), 7, k5},
      {"four and the additional number", Draw("22.09.2012", {1, 2, 3, 4, 40, 41}, 5, 7), 7,
       k4Additional},
      {"three and the additional number", Draw("22.09.2012", {1, 2, 3, 40, 41, 42}, 4, 7), 7,
       k3Additional},
      {"three without anything", Draw("22.09.2012", {1, 2, 3, 40, 41, 42}, 43, 7), 7, k3},
      {"two and the super number before 2013 are nothing",
       Draw("22.09.2012", {1, 2, 40, 41, 42, 43}, 44, 7), 7, std::nullopt},
      {"two and the additional number are nothing",
       Draw("22.09.2012", {1, 2, 40, 41, 42, 43}, 3, 7), 7, std::nullopt},
      {"a draw without additional number", Draw("22.09.2012", {1, 2, 3, 4, 5, 40}, 0, 3), 7, k5},
      {"an additional number repeating a winning number is none",
       Draw("22.09.2012", {1, 2, 3, 4, 5, 40}, 1, 3), 7, k5},
      {"the last draw with an additional number", Draw("01.05.2013", {1, 2, 3, 4, 5, 40}, 6, 7), 7,
       k5Additional},
      {"the last draw with an additional number, five and super number",
       Draw("01.05.2013", {1, 2, 3, 4, 5, 40}, 41, 7), 7, k5},
      {"the first draw without additional number ignores its byte",
       Draw("04.05.2013", {1, 2, 3, 4, 5, 40}, 6, 3), 7, k5},
      {"five and the super number from 2013 on", Draw("04.05.2013", {1, 2, 3, 4, 5, 40}, 6, 7), 7,
       k5Super},
      {"six and the super number from 2013 on", Draw("23.09.2017", {1, 2, 3, 4, 5, 6}, 0, 7), 7,
       k6Super},
      {"four and the super number", Draw("23.09.2017", {1, 2, 3, 4, 40, 41}, 0, 7), 7, k4Super},
      {"four", Draw("23.09.2017", {1, 2, 3, 4, 40, 41}, 0, 8), 7, k4},
      {"three and the super number", Draw("23.09.2017", {1, 2, 3, 40, 41, 42}, 0, 7), 7, k3Super},
      {"two and the super number", Draw("23.09.2017", {1, 2, 40, 41, 42, 43}, 0, 7), 7, k2Super},
      {"two without the super number are nothing", Draw("23.09.2017", {1, 2, 40, 41, 42, 43}, 0, 8),
       7, std::nullopt},
      {"one and the super number are nothing", Draw("23.09.2017", {1, 40, 41, 42, 43, 44}, 0, 7), 7,
       std::nullopt},
      {"the super number 0 is a digit like any other",
       Draw("23.09.2017", {1, 2, 40, 41, 42, 43}, 0, 0), 0, k2Super},
      {"an unknown super number is never hit", Draw("23.09.2017", {1, 2, 3, 4, 5, 40}, 0, 0),
       std::nullopt, k5},
      {"an unknown super number: two hits are nothing",
       Draw("23.09.2017", {1, 2, 40, 41, 42, 43}, 0, 0), std::nullopt, std::nullopt},
      {"a repeated winning number counts twice, as the ticket check counts",
       Draw("23.09.2017", {1, 1, 2, 40, 41, 42}, 0, 8), 7, k3},
  };
  return cases;
}

// Takes every draw dated after 0 and up to 1e6, the span the single-draw cases need.
const BalanceWindow kWholeHistory{0, 1e6};

TEST(HitBalance, EachDrawGivesItsEraResultInItsHighestForm) {
  // The same tip as a mask, so the fast count and ResultOf judge one tip.
  const std::vector<uint64_t> masks = {NumberMask(kTip)};
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(ResultOf(c.draw, kTip, c.super_number), c.result);
    // A span of just this draw, so the balance holds one result at most.
    const HitBalance balance =
        ComputeHitBalance(std::span(&c.draw, 1), kWholeHistory, masks, c.super_number);
    std::array<int32_t, kResults> expected{};
    // Only the case's result column is 1; a case without a result expects all zeros.
    if (c.result) expected[static_cast<int>(*c.result)] = 1;
    EXPECT_EQ(balance.tips[0].results, expected);
    EXPECT_EQ(balance.total.results, expected);
    // Classes only for the draws from 04.05.2013 on.
    std::array<int32_t, kPrizeClasses> classes{};
    // PrizeClass is set for every result such a draw can give, because the results without a class
    // need an additional number, which only earlier draws have.
    if (c.result && !HasAdditionalNumber(c.draw.Datum)) classes[*PrizeClass(*c.result) - 1] = 1;
    EXPECT_EQ(balance.tips[0].classes, classes);
  }
}

// Pins the whole mapping: classes 1 to 9 for the results from the reform on, and none for the
// three additional-number results.
TEST(HitBalance, PrizeClassesRunFromSixAndSuperNumberToTwoAndSuperNumber) {
  const std::vector<std::pair<Result, std::optional<int>>> classes = {{k6Super, 1},
                                                                      {k6, 2},
                                                                      {k5Super, 3},
                                                                      {k5, 4},
                                                                      {k4Super, 5},
                                                                      {k4, 6},
                                                                      {k3Super, 7},
                                                                      {k3, 8},
                                                                      {k2Super, 9},
                                                                      {k5Additional, std::nullopt},
                                                                      {k4Additional, std::nullopt},
                                                                      {k3Additional, std::nullopt}};
  for (const auto& [result, prize_class] : classes) {
    EXPECT_EQ(PrizeClass(result), prize_class) << static_cast<int>(result);
  }
}

TEST(HitBalance, WindowTakesDrawsAfterTheStartUpToTheEvaluationDate) {
  const std::vector<DrawRecord> draws = {
      Draw("27.04.2013", {1, 2, 3, 40, 41, 42}, 43, 0),
      Draw("01.05.2013", {1, 2, 3, 40, 41, 42}, 43, 0),
      Draw("04.05.2013", {1, 2, 3, 40, 41, 42}, 0, 0),
      Draw("08.05.2013", {1, 2, 3, 40, 41, 42}, 0, 0),
  };
  const BalanceWindow window{*rtl::ParseDate("27.04.2013"), *rtl::ParseDate("04.05.2013")};
  const std::vector<uint64_t> masks = {NumberMask(kTip)};
  const HitBalance balance = ComputeHitBalance(draws, window, masks, std::nullopt);
  EXPECT_EQ(balance.draws, 2);
  EXPECT_EQ(balance.draws_with_classes, 1);
  EXPECT_EQ(balance.tips[0].results[static_cast<int>(k3)], 2);
  EXPECT_EQ(balance.tips[0].classes[7], 1);
}

// Tip 0 gets 4 hits on 05.01 and 12.01 and 3 on 19.01, so its best is 4 on the later day. Tip 2
// gets 5 hits plus the additional number 15 on 26.01, before the reform, and that beats 4 in the
// total.
TEST(HitBalance, BestDrawIsTheLatestOfTheBestResultAndTheTotalNamesItsTip) {
  const std::vector<DrawRecord> draws = {
      Draw("05.01.2013", {1, 2, 3, 4, 40, 41}, 42, 0),
      Draw("12.01.2013", {1, 2, 3, 4, 40, 41}, 42, 0),
      Draw("19.01.2013", {1, 2, 3, 40, 41, 42}, 43, 0),
      Draw("26.01.2013", {10, 11, 12, 13, 14, 40}, 15, 0),
  };
  // The middle mask 0 stands for a grid row that is no tip.
  const std::vector<uint64_t> masks = {NumberMask(kTip), 0, NumberMask({10, 11, 12, 13, 14, 15})};
  const HitBalance balance = ComputeHitBalance(draws, kWholeHistory, masks, std::nullopt);
  ASSERT_TRUE(balance.tips[0].best);
  EXPECT_EQ(balance.tips[0].best->result, k4);
  EXPECT_EQ(balance.tips[0].best->day, *rtl::ParseDate("12.01.2013"));
  EXPECT_EQ(balance.tips[0].results[static_cast<int>(k3)], 1);
  // A row that is no tip counts nothing.
  EXPECT_FALSE(balance.tips[1].best);
  EXPECT_EQ(balance.tips[1].results, (std::array<int32_t, kResults>{}));
  ASSERT_TRUE(balance.total.best);
  EXPECT_EQ(balance.total.best->result, k5Additional);
  EXPECT_EQ(balance.total.best->tip, 2);
  // Only tip 0 has 4 hits, twice, so the total sums the tips' columns.
  EXPECT_EQ(balance.total.results[static_cast<int>(k4)], 2);
}

// The fast count over all tips at once gives, for every tip and draw, the result the plain
// pair-by-pair rules give: over both eras, damaged records and more tips than one word holds.
TEST(HitBalance, AgreesWithThePairByPairRulesOnRandomTipsAndDraws) {
  // A fixed seed gives every run the same tips and records.
  std::mt19937 random(18);
  const auto number = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto distinct = [&] {
    SixNumbers numbers{};
    for (int i = 0; i < 6;) {
      const int n = number(1, 15);  // a small range, so that many draws give many hits
      if (std::find(numbers.begin(), numbers.begin() + i, n) != numbers.begin() + i) continue;
      numbers[i++] = n;
    }
    return numbers;
  };
  // Seventy tips fill one 64-tip word and six places of a second, so the step from word to word is
  // tested too.
  std::vector<SixNumbers> tips(70);
  std::vector<uint64_t> masks;
  for (SixNumbers& tip : tips) {
    tip = distinct();
    masks.push_back(NumberMask(tip));
  }
  std::vector<DrawRecord> draws;
  const double reform = *rtl::ParseDate("04.05.2013");
  for (int d = 0; d < 400; ++d) {
    DrawRecord draw;
    // Dates up to 60 days either side of the reform put draws in both eras.
    draw.Datum = reform + number(-60, 60);
    SixNumbers winning = distinct();
    if (d % 10 == 0) winning[number(0, 5)] = number(0, 60);  // damaged: repeated, 0 or above 49
    for (int i = 0; i < 6; ++i) draw.Zahlen[i] = static_cast<uint8_t>(winning[i]);
    // 0 to 16 gives additional numbers within the tips' range, 0 for none, and values that may
    // repeat a winning number.
    draw.Zahlen[6] = static_cast<uint8_t>(number(0, 16));
    // 0 to 10 reaches one value that is no digit, which no super number matches.
    draw.Zahlen[7] = static_cast<uint8_t>(number(0, 10));
    draws.push_back(draw);
  }
  // With no super number, two hits never count; the digit 4 lets records holding 4 add the
  // super-number forms.
  for (const std::optional<int> super_number : {std::optional<int>(), std::optional<int>(4)}) {
    const HitBalance balance = ComputeHitBalance(draws, kWholeHistory, masks, super_number);
    for (std::size_t t = 0; t < tips.size(); ++t) {
      std::array<int32_t, kResults> expected{};
      for (const DrawRecord& draw : draws) {
        // Expected counts come from ResultOf draw by draw; only result columns are compared, not
        // classes or best draws.
        if (const auto result = ResultOf(draw, tips[t], super_number)) {
          ++expected[static_cast<int>(*result)];
        }
      }
      EXPECT_EQ(balance.tips[t].results, expected) << "tip " << t;
    }
  }
}

}  // namespace
