// The main page taken back from the snapshot a browser kept of it: everything the player set
// up returns, checked against the draw again, and a tampered snapshot is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/page_restore.h"
#include "tests/fixtures/page_fixture.h"
#include "tips/tip_rows.h"

namespace {

constexpr int kHitCountColumn = 8;

std::vector<DrawRecord> Draws() {
  return {Draw("13.09.2017", {1, 2, 3, 4, 5, 6}, 7, 1),
          Draw("16.09.2017", {4, 9, 17, 26, 40, 41}, 8, 2),
          Draw("23.09.2017", {5, 12, 20, 31, 40, 47}, 9, 3)};
}

// A page as a player leaves it: three tips, the second kept, the third's numbers edited;
// options typed and ticked, both dates picked, the options tab shown.
void SetUpAsAPlayer(PageFixture& fixture) {
  ReplaceTipsInGrid(*fixture->IWGrid1, {{"4", "9", "17", "26", "33", "48"},
                                        {"2", "11", "19", "30", "41", "45"},
                                        {"1", "2", "3", "4", "5", "6"}});
  fixture->Komplettcheck();
  fixture.Event("IWGrid1", "cellclick", {{"row", "1"}, {"col", "0"}});
  fixture.Event("Updown9", "change", {{"Updown9", "20"}});
  fixture.Event("UpDown14", "change", {{"UpDown14", "30"}});
  fixture->CheckBox1->SetChecked(!fixture->CheckBox1->checked());
  fixture.Event("Superzahl", "change", {{"Superzahl", "7"}});
  fixture.Event("Startwert", "change", {{"Startwert", "12345"}});
  fixture.Event("IWCalendar2", "datechange", {{"date", "2017-09-10"}});
  fixture.Event("IWCalendar1", "datechange", {{"date", "2017-09-16"}, {"IWTabControl1", "1"}});
}

std::string HitCounts(PageFixture& fixture) {
  std::string counts;
  for (int row = 0; row < fixture->IWGrid1->RowCount(); ++row) {
    counts += fixture->IWGrid1->Cell(row, kHitCountColumn).text + ' ';
  }
  return counts;
}

TEST(PageRestore, ANewPageTakesBackEverythingThePlayerSetUpCheckedAgainstTheDraw) {
  PageFixture old_page(Draws());
  old_page.Start();
  SetUpAsAPlayer(old_page);
  const std::string snapshot = SnapshotOfPage(old_page.page());
  ASSERT_LT(snapshot.size(), 1000u);

  PageFixture restored(Draws());
  restored.Start();
  ASSERT_TRUE(RestorePage(restored.page(), snapshot));
  EXPECT_EQ(SnapshotOfPage(restored.page()), snapshot);
  EXPECT_EQ(restored->IWGrid1->RowCount(), 3);
  EXPECT_EQ(restored->IWGrid1->Cell(1, 0).background, 0xFF0000);
  EXPECT_EQ(restored->Updown9->text(), "20");
  EXPECT_EQ(restored->Startwert->text(), "12345");
  EXPECT_EQ(restored->IWTabControl1->active(), 1);
  // The shown draw is the one of the restored evaluation date, and the tips count against it.
  EXPECT_EQ(restored->Datum1, old_page->Datum1);
  EXPECT_EQ(HitCounts(restored), "4 1 1 ");
  EXPECT_EQ(HitCounts(restored), HitCounts(old_page));
}

// The page learns whether the tips changed from the own fields alone, without the walk over
// every kept value: they must be what the whole snapshot leads with.
TEST(PageRestore, TheOwnFieldsAreTheWholeSnapshotsLeadingFields) {
  PageFixture page(Draws());
  page.Start();
  SetUpAsAPlayer(page);
  const web::PageKeeping keeping = MainPageKeeping();
  const std::string own = keeping.own_fields(page.page());
  EXPECT_EQ(own, "_v=1&_tips=4-9-17-26-33-48.2-11-19-30-41-45k.1-2-3-4-5-6");
  const std::string whole = keeping.snapshot(page.page());
  EXPECT_EQ(whole.substr(0, own.size() + 1), own + "&");
  EXPECT_NE(whole.find("&Updown9=20"), std::string::npos);
}

TEST(PageRestore, ATamperedSnapshotIsRefused) {
  PageFixture old_page(Draws());
  old_page.Start();
  SetUpAsAPlayer(old_page);
  const std::string snapshot = SnapshotOfPage(old_page.page());
  const struct {
    std::string from;
    std::string to;
  } tamperings[] = {
      {"Updown9=20", "Updown9=99"},            // beyond the option's range
      {"Updown9=20", "Updown9=x"},             // no number
      {"Startwert=12345", "Startwert=-1"},     // no start value
      {"Superzahl=7", "Superzahl=12"},         // no Superzahl
      {"Updown9=20", "Nobody=1"},              // no such control
      {"Updown9=20", "IWCheckBox3=1"},         // the picker's boxes are not kept
      {"IWTabControl1=1", "IWTabControl1=9"},  // no such tab
      {"IWCalendar1=2017-09-16", "IWCalendar1=2017-02-30"},
      {"IWCalendar1=2017-09-16", "IWCalendar1=0000-01-01"},  // no calendar shows it
      {"_tips=", "_tips=1-1-2-3-4-5."},
  };
  for (const auto& t : tamperings) {
    const std::size_t at = snapshot.find(t.from);
    ASSERT_NE(at, std::string::npos) << t.from << " in " << snapshot;
    std::string tampered = snapshot;
    tampered.replace(at, t.from.size(), t.to);
    PageFixture page(Draws());
    page.Start();
    EXPECT_FALSE(RestorePage(page.page(), tampered)) << t.to;
  }
}

}  // namespace
