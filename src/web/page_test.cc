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
    kept->MarkKept();
    box = AddNew<CheckBox>("Box", root(), "Box", false);
    box->MarkKept();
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

}  // namespace
}  // namespace web
