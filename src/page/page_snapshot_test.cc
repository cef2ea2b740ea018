#include "page/page_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PageSnapshot, DecodesWhatItEncodesWithTextsOfAnyKind) {
  PageSnapshot snapshot;
  snapshot.tips = {{{3, 7, 12, 30, 41, 49}, true}, {{49, 1, 2, 3, 4, 5}, false}};
  snapshot.controls = {{"Updown9", "12"}, {"Startwert", "a&b=c+ %ü"}, {"IWCalendar1", ""}};
  const std::string text = EncodeSnapshot(snapshot);
  EXPECT_EQ(text.substr(0, 38), "_v=1&_tips=3-7-12-30-41-49k.49-1-2-3-4");
  EXPECT_EQ(DecodeSnapshot(text), snapshot);
  EXPECT_EQ(DecodeSnapshot(EncodeSnapshot(PageSnapshot{})), PageSnapshot{});
}

TEST(PageSnapshot, RefusesTheWholeTextAtAnyBrokenRule) {
  const std::string many_tips = [] {
    std::string tips;
    for (int row = 0; row <= kMaxTips; ++row) tips += (row ? "." : "") + std::string("1-2-3-4-5-6");
    return tips;
  }();
  for (const std::string& text : std::vector<std::string>{
           "",                          // no version
           "_tips=1-2-3-4-5-6",         // no version
           "_v=2",                      // another version
           "_v=1&_v=1",                 // a name twice
           "_v=1&Updown9=1&Updown9=2",  // a control twice
           "_v=1&_other=1",             // a field of ours it does not know
           "_v=1&Updown9",              // no value
           "_v=1&=5",                   // no name
           "_v=1&_tips=1-2-3-4-5",      // five numbers
           "_v=1&_tips=1-2-3-4-5-6-7",  // seven
           "_v=1&_tips=1-2-3-4-5-5",    // a number twice
           "_v=1&_tips=0-2-3-4-5-6",    // below 1
           "_v=1&_tips=1-2-3-4-5-50",   // above 49
           "_v=1&_tips=01-2-3-4-5-6",   // not as written
           "_v=1&_tips=+1-2-3-4-5-6",   // a sign
           "_v=1&_tips=1-2-3-4-5-6kk",  // two marks
           "_v=1&_tips=1-2-3-4-5-6.",   // an empty row
           "_v=1&_tips=" + many_tips,   // more tips than the page holds
       }) {
    EXPECT_EQ(DecodeSnapshot(text), std::nullopt) << text.substr(0, 40);
  }
}

TEST(PageSnapshot, AGridRowIsATipOnlyWhenItHoldsSixDistinctNumbers) {
  EXPECT_EQ(TipOfTexts({"5", "1", "9", "49", "23", "17"}, true),
            (SnapshotTip{{5, 1, 9, 49, 23, 17}, true}));
  EXPECT_EQ(TipOfTexts({"5", "1", "9", "49", "23", ""}, false), std::nullopt);
  EXPECT_EQ(TipOfTexts({"5", "5", "9", "49", "23", "17"}, false), std::nullopt);
  EXPECT_EQ(TipOfTexts({"5", "1", "9", "49", "23", " 17"}, false), std::nullopt);
}

}  // namespace
