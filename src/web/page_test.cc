#include "web/page.h"

#include <gtest/gtest.h>

#include <string>

#include "web/controls.h"
#include "web/form_inputs.h"

namespace web {
namespace {

// A page whose snapshot is the text of its one kept edit; a label and an edit that are not
// kept change beside it.
class KeptPage : public Page {
 public:
  KeptPage() : Page("Root", "/App/") {
    kept = AddNew<Edit>("Kept", root(), "a");
    kept->MarkKept(Control::KeptIn::kPage);
    box = AddNew<CheckBox>("Box", root(), "Box", false);
    box->MarkKept(Control::KeptIn::kPage);
    other = AddNew<Edit>("Other", root(), "x");
    label = AddNew<Label>("Note", root(), "");
  }
  Edit* kept;
  CheckBox* box;
  Edit* other;
  Label* label;
};

class PageKeptSnapshot : public ::testing::Test {
 protected:
  // The snapshot, and whether it was made anew for this call.
  std::pair<std::string, bool> Snapshot() {
    const int before = made_;
    std::string text = page_.KeptSnapshot([this](const Page& page) {
      ++made_;
      const auto& self = static_cast<const KeptPage&>(page);
      return self.kept->text() + (self.box->checked() ? "+" : "-");
    });
    return {text, made_ != before};
  }

  KeptPage page_;
  int made_ = 0;
};

TEST_F(PageKeptSnapshot, IsMadeAgainOnlyWhenAKeptControlChanged) {
  EXPECT_EQ(Snapshot(), std::make_pair(std::string("a-"), true));
  EXPECT_EQ(Snapshot(), std::make_pair(std::string("a-"), false));

  page_.label->SetText("anders");
  page_.other->SetText("y");
  page_.ApplyInputs(FormInputs::Parse("Kept=a&Other=z"));  // the kept edit as it was
  EXPECT_EQ(Snapshot(), std::make_pair(std::string("a-"), false));

  page_.kept->SetText("b");
  EXPECT_EQ(Snapshot(), std::make_pair(std::string("b-"), true));
}

// What the browser posts changes no changed-flag, yet a kept value it changed is kept.
TEST_F(PageKeptSnapshot, FollowsWhatTheBrowserPosted) {
  Snapshot();
  page_.ApplyInputs(FormInputs::Parse("Kept=c&Box=on"));
  EXPECT_EQ(Snapshot(), std::make_pair(std::string("c+"), true));
  page_.ApplyInputs(FormInputs::Parse("Kept=c"));  // an unticked box is absent
  EXPECT_EQ(Snapshot(), std::make_pair(std::string("c-"), true));
}

// The snapshot's own fields are what only the server brings; its version moves with them
// alone, and a kept value that the page shows never makes the page look at them.
TEST(PageKeptSnapshotVersion, MovesOnlyWithTheSnapshotsOwnFields) {
  KeptPage page;
  page.label->MarkKept(Control::KeptIn::kServerOnly);
  int made = 0;
  auto make = [&made](const Page& p) {
    ++made;
    const auto& self = static_cast<const KeptPage&>(p);
    // The label's first letter is an own field; the rest of it stands for its colours.
    return "_v=1&Kept=" + self.kept->text() + "&_n=" + self.label->text().substr(0, 1);
  };
  const std::uint64_t first = page.KeptSnapshotVersion(make);
  page.kept->SetText("b");
  page.kept->SetText("c");
  EXPECT_EQ(page.KeptSnapshotVersion(make), first);
  EXPECT_EQ(made, 1);

  page.label->SetText("xa");
  const std::uint64_t second = page.KeptSnapshotVersion(make);
  EXPECT_NE(second, first);
  page.label->SetText("xb");
  EXPECT_EQ(page.KeptSnapshotVersion(make), second);
  EXPECT_EQ(made, 3);
}

// Asked of the own fields alone, the page never makes the whole snapshot to learn the version.
TEST(PageKeptSnapshotVersion, FromTheOwnFieldsAloneMakesNoWholeSnapshot) {
  KeptPage page;
  page.label->MarkKept(Control::KeptIn::kServerOnly);
  int made = 0;
  auto make = [&made](const Page&) {
    ++made;
    return std::string("_v=1");
  };
  auto own = [](const Page& p) {
    return "_n=" + static_cast<const KeptPage&>(p).label->text().substr(0, 1);
  };
  const std::uint64_t first = page.KeptSnapshotVersion(make, own);
  page.label->SetText("ab");
  const std::uint64_t second = page.KeptSnapshotVersion(make, own);
  EXPECT_NE(second, first);
  page.label->SetText("ac");
  page.kept->SetText("b");
  EXPECT_EQ(page.KeptSnapshotVersion(make, own), second);
  EXPECT_EQ(made, 0);
}

// A label inside a region, an edit, a check box and the audio, on a page the browser has
// loaded whole.
class ShownPage : public Page {
 public:
  ShownPage() : Page("Root", "/App/") {
    region = AddNew<Region>("Box", root());
    label = AddNew<Label>("Note", region, "a");
    edit = AddNew<Edit>("Field", root(), "x");
    box = AddNew<CheckBox>("Tick", root(), "Tick", false);
    audio = AddNew<Audio>("Sound", root());
    RenderWhole();
  }
  Region* region;
  Label* label;
  Edit* edit;
  CheckBox* box;
  Audio* audio;
};

bool Sends(const std::string& answer, const std::string& id) {
  return answer.find("id=\"" + id + "\"") != std::string::npos;
}

TEST(PageChanges, AControlChangedAndChangedBackIsNotSentAgain) {
  ShownPage page;
  page.label->SetText("b");
  page.edit->SetText("y");
  page.box->SetChecked(true);
  const std::string first = page.RenderChanges();
  EXPECT_TRUE(Sends(first, "Note") && Sends(first, "Field") && Sends(first, "Tick")) << first;

  page.label->SetText("c");
  page.label->SetText("b");
  page.edit->SetText("z");
  page.edit->SetText("y");
  page.box->SetChecked(false);
  page.box->SetChecked(true);
  EXPECT_EQ(page.RenderChanges(), "");
  // Once more, after an answer that sent nothing of them.
  page.label->SetText("c");
  page.label->SetText("b");
  EXPECT_EQ(page.RenderChanges(), "");
  page.label->SetText("c");
  EXPECT_TRUE(Sends(page.RenderChanges(), "Note"));
}

// The browser shows what the player typed or ticked: a handler that sets the value the
// browser was last sent must send it again.
TEST(PageChanges, AValueTheBrowserChangedIsSentAgain) {
  ShownPage page;
  page.edit->SetText("y");
  page.box->SetChecked(true);
  page.RenderChanges();

  page.ApplyInputs(FormInputs::Parse("Field=typed"));  // and the box unticked
  page.edit->SetText("y");
  page.box->SetChecked(true);
  const std::string answer = page.RenderChanges();
  EXPECT_TRUE(Sends(answer, "Field") && Sends(answer, "Tick")) << answer;
  EXPECT_NE(answer.find("value=\"y\""), std::string::npos) << answer;
}

// A control sent alone changes its parent's HTML in the browser; a parent sent whole replaces
// what the browser had of its children.
TEST(PageChanges, AParentIsSentAgainAfterAChildWasSentAlone) {
  ShownPage page;
  page.region->SetVisible(false);
  EXPECT_TRUE(Sends(page.RenderChanges(), "Box"));
  page.label->SetText("b");
  EXPECT_TRUE(Sends(page.RenderChanges(), "Note"));

  // The region as it was sent, but its label is "b" in the browser now.
  page.label->SetText("a");
  page.region->SetVisible(true);
  page.region->SetVisible(false);
  const std::string answer = page.RenderChanges();
  EXPECT_TRUE(Sends(answer, "Box")) << answer;
  EXPECT_NE(answer.find(">a</div>"), std::string::npos) << answer;
}

TEST(PageChanges, AllIsSentAgainAfterTheWholePage) {
  ShownPage page;
  page.label->SetText("b");
  page.RenderChanges();
  page.RenderWhole();
  page.label->SetText("c");
  page.label->SetText("b");
  EXPECT_TRUE(Sends(page.RenderChanges(), "Note"));
}

// The client marks a sound as played on its element: a sound set to play again needs a new one.
TEST(PageChanges, ASoundSetToPlayAgainIsSent) {
  ShownPage page;
  page.audio->SetAutoPlay(true);
  EXPECT_TRUE(Sends(page.RenderChanges(), "Sound"));
  page.audio->SetAutoPlay(false);
  page.audio->SetAutoPlay(true);
  EXPECT_TRUE(Sends(page.RenderChanges(), "Sound"));
}

}  // namespace
}  // namespace web
