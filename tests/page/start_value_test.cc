// "Startwert": a run's start value decides its tips, so a run can be repeated by typing it in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/page_fixture.h"
#include "tips/tip_rows.h"

namespace {

// Builds a page with three draws and evaluation date 23.09.2017, then swaps in a seed source after
// Start has run. Each read returns `clock` and then advances it by one, so a page only moves on
// through its own seed reads.
PageFixture StartedPage(uint32_t clock) {
  PageFixture fixture({Draw("16.09.2017", {14, 15, 24, 25, 34, 35}, 8, 2),
                       Draw("20.09.2017", {16, 17, 26, 27, 36, 37}, 9, 4),
                       Draw("23.09.2017", {1, 3, 5, 45, 47, 49}, 0, 0)},
                      "23.09.2017");
  fixture.Start();
  // The lambda is mutable and captures `clock` by value, so it increments its own copy; two pages
  // made with 1000 and 2000 never share a seed.
  fixture->seed_source = [clock]() mutable { return clock++; };
  return fixture;
}

std::vector<TipTexts> Generate(PageFixture& fixture, const std::string& start_value) {
  // The typed value travels with the BitBtn4 click, as a browser sends the edit's text along with
  // it; the grid is read after the run.
  fixture.Event("BitBtn4", "click", {{"Startwert", start_value}});
  return TipsInGrid(*fixture->IWGrid1);
}

TEST(StartValue, TheSameStartValueGivesTheSameTipsAndTheStatusNamesIt) {
  PageFixture first = StartedPage(1000);
  PageFixture second = StartedPage(2000);
  const std::vector<TipTexts> tips = Generate(first, "123456");
  EXPECT_EQ(first->Status->text(), "12 Tipps wurden neu berechnet, Startwert 123456");
  EXPECT_EQ(Generate(first, " 123456"), tips);
  // Same tips on a page with a different clock: once a value is typed, the clock plays no part.
  EXPECT_EQ(Generate(second, "123456"), tips);
  EXPECT_NE(Generate(second, "123457"), tips);
}

TEST(StartValue, AnEmptyEditTakesItFromTheClockAndTypingItBackRepeatsTheRun) {
  PageFixture fixture = StartedPage(0x80000005u);  // the clock's top bit is dropped
  const std::vector<TipTexts> tips = Generate(fixture, "");
  EXPECT_EQ(fixture->Status->text(), "12 Tipps wurden neu berechnet, Startwert 5");
  EXPECT_NE(Generate(fixture, ""), tips);  // the clock moved on
  EXPECT_EQ(Generate(fixture, "5"), tips);
}

TEST(StartValue, KeepingTheFirstTipChangesNoneOfTheOthers) {
  PageFixture fixture = StartedPage(1);
  const std::vector<TipTexts> tips = Generate(fixture, "77");
  fixture.Event("IWGrid1", "cellclick", {{"row", "0"}, {"col", "0"}});
  EXPECT_EQ(Generate(fixture, "77"), tips);
}

TEST(StartValue, ATextThatIsNoStartValueIsCleared) {
  PageFixture fixture = StartedPage(1);
  // The edit accepts only a non-negative number below 2147483648, which matches the clock's
  // dropped top bit in the test above.
  for (const char* typed : {"abc", "-3", "2147483648"}) {
    fixture.Event("Startwert", "change", {{"Startwert", typed}});
    EXPECT_EQ(fixture->Startwert->text(), "") << typed;
  }
  // Blanks around a number are trimmed rather than rejected, as with " 123456" when generating.
  fixture.Event("Startwert", "change", {{"Startwert", " 42 "}});
  EXPECT_EQ(fixture->Startwert->text(), "42");
}

}  // namespace
