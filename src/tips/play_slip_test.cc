/*
 * Checks how many pages PlaySlipPdf produces by counting the page objects in its bytes, for 0, 1,
 * 12, 13 and 48 tips.
 */
#include "tips/play_slip.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "rtl/day_count.h"

namespace {

int Pages(const std::string& pdf) {
  // Matches "/Type /Page" but not the page tree's "/Type /Pages", by requiring a character other
  // than "s" after it.
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(PlaySlip, TwelveTipsFillAPageAndEveryFurtherTwelveAnother) {
  const double today = rtl::DayCountFromCivil({2026, 8, 22});
  struct Case {
    int tips;
    int pages;
  };
  // Zero tips must still give one page, and 13 must spill onto a second.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{12, 1}, Case{13, 2}, Case{48, 4}}) {
    std::vector<SlipTip> tips;
    for (int t = 0; t < c.tips; ++t) tips.push_back({t + 1, {1, 2, 3, 4, 5, 6 + t}});
    const std::string pdf = PlaySlipPdf(tips, today);
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << c.tips;
    EXPECT_EQ(Pages(pdf), c.pages) << c.tips << " tips";
  }
}

}  // namespace
