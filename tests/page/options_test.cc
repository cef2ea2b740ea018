// The generation options: every stepper's arrows and typed values, driven through the page
// as a browser drives them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "generator/option_tips_limit.h"
#include "tests/fixtures/page_fixture.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Start runs before any event, so the edits hold the defaults that ArrowsStepToTheirBounds checks
// first.
PageFixture StartedPage() {
  PageFixture fixture({Draw("23.09.2017", {5, 12, 20, 31, 40, 47}, 0, 3)});
  fixture.Start();
  return fixture;
}

// dynamic_cast to a reference throws std::bad_cast when the named control is no web::Edit, so a
// wrong name in kSteppers fails the test.
const std::string& TextOf(PageFixture& fixture, const std::string& edit) {
  return dynamic_cast<web::Edit&>(*fixture->FindControl(edit)).text();
}

// One stepper as the user meets it, with the cross-sum pair at its defaults (80 and 270).
struct StepperCase {
  const char* edit;
  const char* default_text;
  const char* left;
  // The arrows' bounds can differ from the typed range: Updown16's right arrow reaches 7 while
  // typing accepts at most 6.
  int arrow_min;
  // This is not always the default. Updown15's left arrow writes 279 over non-numeric text, while
  // its default is 270.
  const char* left_on_non_number;
  const char* right;
  int arrow_max;
  const char* right_on_non_number;
  int typed_min;
  int typed_max;
  // The replacement for a typed value just outside the typed range. not_a_number is the one for
  // text like "x", and for Updown19 they differ, 6 against 5.
  const char* otherwise;
  const char* not_a_number;
  // Extra fields posted with every event of this case, for a stepper whose limits read another
  // edit.
  Fields also_shown = {};
};

// The cross-sum pair keeps thirty apart: with Updown15 at its default 270 the lower end reaches at
// most 240, and with Updown2 at 80 the upper end goes no lower than 110.
const StepperCase kSteppers[] = {
    {"Updown2", "80", "IWImageButton35", 1, "80", "IWImageButton36", 240, "80", 1, 240, "0", "0"},
    {"Updown15", "270", "IWImageButton38", 110, "279", "IWImageButton37", 279, "279", 110, 279,
     "279", "279"},
    {"Updown16", "2", "IWImageButton41", 1, "1", "IWImageButton42", 7, "1", 1, 6, "1", "1"},
    {"Updown17", "2", "IWImageButton43", 1, "1", "IWImageButton44", 7, "1", 1, 6, "1", "1"},
    {"Updown10", "2", "IWImageButton39", 1, "1", "IWImageButton40", 7, "1", 1, 6, "1", "1"},
    {"UpDown14", "30", "IWImageButton17", 1, "30", "IWImageButton18", 75, "30", 1, 75, "30", "30"},
    {"updown12", "30", "IWImageButton15", 1, "30", "IWImageButton16", 75, "30", 1, 75, "30", "30"},
    {"Updown13", "30", "IWImageButton19", 1, "30", "IWImageButton20", 75, "30", 1, 75, "30", "30"},
    {"Updown6", "5", "IWImageButton23", 3, "6", "IWImageButton24", 7, "6", 3, 6, "6", "6"},
    {"Updown19", "4", "IWImageButton45", 3, "5", "IWImageButton46", 7, "5", 3, 6, "6", "5"},
    {"Updown20", "60", "IWImageButton48", 1, "30", "IWImageButton47", 120, "52", 1, 120, "52",
     "52"},
    {"Updown21", "3", "IWImageButton49", 2, "4", "IWImageButton50", 7, "4", 3, 6, "6", "4"},
    {"Updown22", "20", "IWImageButton51", 1, "10", "IWImageButton52", 120, "26", 1, 120, "26",
     "26"},
    {"Updown3", "3", "IWImageButton31", 1, "3", "IWImageButton32", 4, "3", 1, 5, "3", "3"},
    // The maximum at 5, so that the minimum may be typed up to its own limit.
    {"Updown1",
     "1",
     "IWImageButton34",
     0,
     "1",
     "IWImageButton33",
     4,
     "1",
     0,
     5,
     "1",
     "1",
     {{"Updown3", "5"}}},
    {"Updown4", "1", "IWImageButton7", 0, "1", "IWImageButton8", 4, "1", 0, 5, "1", "1"},
    {"Updown5", "1", "IWImageButton9", 0, "1", "IWImageButton10", 4, "1", 0, 5, "1", "1"},
    {"updown11", "1", "IWImageButton21", 0, "1", "IWImageButton22", 4, "1", 0, 5, "1", "1"},
    {"Updown7", "50", "IWImageButton5", 1, "50", "IWImageButton6", 100, "50", 1, 100, "50", "50"},
    {"Updown9", "12", "IWImageButton3", 1, "12", "IWImageButton4", 48, "12", 1, 48, "12", "12"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StepperCase& c, std::ostream* out) { *out << c.edit; }

// gtest builds a fresh fixture for each test, so the steps within one test build on each other but
// never carry over between tests.
class OptionStepper : public testing::TestWithParam<StepperCase> {
 protected:
  // A click of `button` while the edit shows `shown`; the edit's text afterwards.
  std::string Click(const char* button, const std::string& shown) {
    // The edit's own value is set after the extra fields, so it wins if also_shown names the same
    // edit.
    Fields fields = GetParam().also_shown;
    fields[GetParam().edit] = shown;
    page_.Event(button, "click", fields);
    return TextOf(page_, GetParam().edit);
  }

  // The user typed `typed` and left the edit; its text afterwards.
  std::string Type(const std::string& typed) {
    Fields fields = GetParam().also_shown;
    fields[GetParam().edit] = typed;
    page_.Event(GetParam().edit, "change", fields);
    return TextOf(page_, GetParam().edit);
  }

  PageFixture page_ = StartedPage();
};

TEST_P(OptionStepper, ArrowsStepToTheirBoundsAndStopThere) {
  const StepperCase& c = GetParam();
  const std::string min = std::to_string(c.arrow_min);
  const std::string max = std::to_string(c.arrow_max);
  EXPECT_EQ(TextOf(page_, c.edit), c.default_text);
  // One above the minimum, the left arrow lands on it; a second click at the minimum stays there.
  EXPECT_EQ(Click(c.left, std::to_string(c.arrow_min + 1)), min);
  EXPECT_EQ(Click(c.left, min), min);
  EXPECT_EQ(Click(c.right, std::to_string(c.arrow_max - 1)), max);
  EXPECT_EQ(Click(c.right, max), max);
}

TEST_P(OptionStepper, ArrowsReplaceTextThatIsNoNumber) {
  const StepperCase& c = GetParam();
  EXPECT_EQ(Click(c.left, "x"), c.left_on_non_number);
  EXPECT_EQ(Click(c.right, "x"), c.right_on_non_number);
}

TEST_P(OptionStepper, TypedValuesOutsideTheirRangeAreReplaced) {
  const StepperCase& c = GetParam();
  const std::string min = std::to_string(c.typed_min);
  const std::string max = std::to_string(c.typed_max);
  EXPECT_EQ(Type(min), min);
  EXPECT_EQ(Type(max), max);
  // Below 0 does not fit a one-character edit: the "-" left of it is no number either,
  // and those edits replace both alike.
  EXPECT_EQ(Type(std::to_string(c.typed_min - 1)), c.otherwise);
  EXPECT_EQ(Type(std::to_string(c.typed_max + 1)), c.otherwise);
  // "x" tests the non-number path, which can replace differently from out-of-range numbers.
  EXPECT_EQ(Type("x"), c.not_a_number);
}

// Names each instance after its edit. gtest needs these names unique, and each edit appears once
// in kSteppers.
INSTANTIATE_TEST_SUITE_P(EveryStepper, OptionStepper, testing::ValuesIn(kSteppers),
                         [](const testing::TestParamInfo<StepperCase>& info) {
                           return std::string(info.param.edit);
                         });

TEST(OptionSteppers, TipsArrowAtTheLimitPointsToTheDesktopEdition) {
  PageFixture page = StartedPage();
  // From 47 the right arrow reaches the limit 48 without a message.
  page.Event("IWImageButton4", "click", {{"Updown9", "47"}});
  EXPECT_EQ(page->Updown9->text(), "48");
  EXPECT_EQ(page->Status->text(), "");

  // No field is posted, so the edit keeps the 48 from before and this click is the one made at the
  // limit.
  const std::string answer = page.Event("IWImageButton4", "click");
  EXPECT_EQ(page->Updown9->text(), "48");
  const std::string link = "<a href=\"" + std::string(kDesktopEditionAddress) +
                           "\" target=\"_blank\" rel=\"noopener\">" +
                           std::string(kDesktopEditionName) + "</a>";
  EXPECT_EQ(page->Status->text(),
            "In der Web-Version sind max.48 Tipps möglichen. Möchten Sie mehr berechnen nutzen "
            "Sie den " +
                link);
  EXPECT_NE(answer.find(link), std::string::npos) << "the link reaches the browser live";

  // The message stays until something else writes the status.
  page.Event("IWImageButton3", "click");
  // The left arrow still steps down to 47 but writes no status, so the message remains.
  EXPECT_EQ(page->Updown9->text(), "47");
  EXPECT_NE(page->Status->text().find(link), std::string::npos);
}

TEST(OptionSteppers, TipsArrowAboveTheLimitKeepsTheValueAndShowsTheMessage) {
  PageFixture page = StartedPage();
  page.Event("IWImageButton4", "click", {{"Updown9", "60"}});
  // Above the limit the arrow leaves 60 as it is rather than stepping or clamping it.
  EXPECT_EQ(page->Updown9->text(), "60");
  EXPECT_NE(page->Status->text().find(kDesktopEditionAddress), std::string::npos);
}

TEST(OptionSteppers, CrossSumEndsKeepThirtyApartWithoutRewritingEachOther) {
  PageFixture page = StartedPage();
  // Typing in the upper end rewrites only that edit; the lower end is not sent back.
  std::string answer = page.Event("Updown15", "change", {{"Updown15", "250"}});
  EXPECT_EQ(page->Updown15->text(), "250");
  EXPECT_EQ(answer.find("id=\"Updown2\""), std::string::npos);

  // The lower end's right arrow steps 219 to 220, thirty under the upper end's 250, and stops
  // there.
  page.Event("IWImageButton36", "click", {{"Updown2", "219"}});
  EXPECT_EQ(page->Updown2->text(), "220");
  page.Event("IWImageButton36", "click");
  EXPECT_EQ(page->Updown2->text(), "220");
  page.Event("IWImageButton38", "click");
  EXPECT_EQ(page->Updown15->text(), "250") << "220 + 30 is the lower end of the upper bound";

  answer = page.Event("Updown2", "change", {{"Updown2", "221"}});
  // 221 is above 250 minus 30, so the typed lower end becomes 0, its otherwise value in kSteppers.
  EXPECT_EQ(page->Updown2->text(), "0");
  EXPECT_EQ(answer.find("id=\"Updown15\""), std::string::npos);

  for (const char* typed : {"100", "300"}) {
    // With the lower end at 80 the upper end needs at least 110: 100 is too low and 300 above 279,
    // so both become 279.
    page.Event("Updown15", "change", {{"Updown2", "80"}, {"Updown15", typed}});
    EXPECT_EQ(page->Updown15->text(), "279") << typed;
  }
}

TEST(OptionSteppers, CrossSumPartnerThatIsNoNumberCountsAsTheEditsOwn) {
  PageFixture page = StartedPage();
  // With the upper end unreadable, the right arrow writes 80 instead of stepping 100 to 101.
  page.Event("IWImageButton36", "click", {{"Updown2", "100"}, {"Updown15", "abc"}});
  EXPECT_EQ(page->Updown2->text(), "80");
  page.Event("Updown15", "change", {{"Updown2", "1x"}, {"Updown15", "250"}});
  EXPECT_EQ(page->Updown15->text(), "279");
  // The lower arrow of the lower end reads no partner.
  page.Event("IWImageButton35", "click", {{"Updown2", "100"}, {"Updown15", "abc"}});
  EXPECT_EQ(page->Updown2->text(), "99");
}

TEST(OptionSteppers, TypingLowersTheMinimumToTheMaximumButArrowsDoNot) {
  PageFixture page = StartedPage();
  // Typing a maximum of 2 below the minimum 3 brings the minimum down to 2.
  page.Event("Updown3", "change", {{"Updown1", "3"}, {"Updown3", "2"}});
  EXPECT_EQ(page->Updown1->text(), "2");
  EXPECT_EQ(page->Updown3->text(), "2");

  // Typing a minimum of 5 above the maximum 3 brings the minimum down to 3.
  page.Event("Updown1", "change", {{"Updown1", "5"}, {"Updown3", "3"}});
  EXPECT_EQ(page->Updown1->text(), "3");
  EXPECT_EQ(page->Updown3->text(), "3") << "the maximum is never raised";

  // The right arrow of the minimum steps 3 to 4, past the maximum 3, which typing would not allow.
  page.Event("IWImageButton33", "click");
  EXPECT_EQ(page->Updown1->text(), "4");
  EXPECT_EQ(page->Updown3->text(), "3");

  // A maximum replaced for being out of range still bounds the minimum.
  page.Event("Updown3", "change", {{"Updown3", "9"}});
  EXPECT_EQ(page->Updown3->text(), "3");
  EXPECT_EQ(page->Updown1->text(), "3");
}

TEST(OptionSteppers, ArrowsReachValuesThatTypingRefuses) {
  PageFixture page = StartedPage();
  // The left arrow reaches 2, while typing accepts only 3 to 6 and replaces the 2 with 6.
  page.Event("IWImageButton49", "click", {{"Updown21", "3"}});
  EXPECT_EQ(page->Updown21->text(), "2");
  page.Event("Updown21", "change", {{"Updown21", "2"}});
  EXPECT_EQ(page->Updown21->text(), "6");
}

}  // namespace
