// A browser whose session is gone hands over the snapshot it kept of its page, and the
// server starts a session from it; a snapshot that breaks the page's rules starts a fresh one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "web/application.h"

namespace web {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A page with a kept edit and a note. Its keeping (below) makes the edit's text the snapshot,
// refuses a text with a digit and throws on "!".
class SnapshotPage : public Page {
 public:
  SnapshotPage() : Page("Root", "/App/") {
    edit = AddNew<Edit>("Edit1", root(), "start");
    edit->MarkKept(Control::KeptIn::kPage);
    note = AddNew<Label>("Note", root(), "");
    auto* keep = AddNew<Button>("Keep", root(), "Keep");
    keep->Bind(EventKind::kClick, {[](Page&, Control&, const EventArgs&) {}, EventMode::kAsync});
    // A kept value that the page does not show as a value: only the server's snapshot has it.
    rows = AddNew<Label>("Rows", root(), "");
    rows->MarkKept(Control::KeptIn::kServerOnly);
    auto* add_row = AddNew<Button>("AddRow", root(), "AddRow");
    add_row->Bind(EventKind::kClick,
                  {[this](Page&, Control&, const EventArgs&) { rows->SetText(rows->text() + "r"); },
                   EventMode::kAsync});
  }
  Edit* edit;
  Label* rows;
  Label* note;
};

class SessionRestoreTest : public ::testing::Test {
 protected:
  static ApplicationConfig Config() {
    ApplicationConfig config;
    config.base_path = "/App/";
    config.session_cookie = "sid";
    config.keeping.snapshot = [](const Page& page) {
      const auto& self = static_cast<const SnapshotPage&>(page);
      // The rows are the snapshot's own field: the page does not show them as a value.
      return "e=" + self.edit->text() +
             (self.rows->text().empty() ? "" : "&_r=" + self.rows->text());
    };
    config.keeping.restore = [](Page& page, std::string_view snapshot) {
      static_cast<SnapshotPage&>(page).edit->SetText(std::string(snapshot.substr(2)));
      if (snapshot == "e=!") throw std::runtime_error("kaputt");
      return snapshot.starts_with("e=") &&
             snapshot.find_first_of("0123456789") == std::string_view::npos;
    };
    config.keeping.note = [](Page& page, RestoreNote note) {
      static_cast<SnapshotPage&>(page).note->SetText(note == RestoreNote::kRestored  ? "wieder da"
                                                     : note == RestoreNote::kRefused ? "verworfen"
                                                                                     : "nichts");
    };
    return config;
  }

  static std::string SessionCookie(const Response& r) {
    for (const auto& [name, value] : r.headers) {
      std::smatch m;
      if (name == "Set-Cookie" && std::regex_search(value, m, std::regex("^sid=([0-9a-f]+);"))) {
        return "sid=" + m[1].str();
      }
    }
    return "";
  }

  Response Get(const std::string& cookie) { return app_.Handle({"GET", "/App/", cookie, "", ""}); }
  Response Post(const std::string& path, const std::string& cookie, const std::string& body) {
    return app_.Handle({"POST", path, cookie, "application/x-www-form-urlencoded", body});
  }

  Application app_{Config(), [] { return std::make_unique<SessionData>(); },
                   [](SessionData&) { return std::make_unique<SnapshotPage>(); }};
};

TEST_F(SessionRestoreTest, APageInUseHandsItsSnapshotToTheBrowserAFreshOneDoesNot) {
  Response first = Get("");
  EXPECT_THAT(first.body, HasSubstr("<div id=\"kw-snapshot\" hidden></div>"));
  const std::string cookie = SessionCookie(first);
  Response event = Post("/App/event", cookie, "_control=Keep&_event=click&_mode=async&Edit1=a%26b");
  EXPECT_THAT(event.body, HasSubstr("<div id=\"kw-snapshot\" hidden hx-swap-oob=\"true\" "
                                    "data-kept=\"0\" data-snapshot=\"e=a&amp;b\"></div>"));
  EXPECT_THAT(Get(cookie).body, HasSubstr("data-kept=\"0\" data-snapshot=\"e=a&amp;b\""));
}

// The browser reads the values its page shows from the page; the server sends the snapshot
// again only to a browser that holds none, or one made before the snapshot's own fields
// changed.
TEST_F(SessionRestoreTest, AnEventAnswersWithTheSnapshotOnlyWhereTheBrowserLacksIt) {
  const std::string cookie = SessionCookie(Get(""));
  const std::string click = "_control=Keep&_event=click&_mode=async&Edit1=";
  EXPECT_THAT(Post("/App/event", cookie, click + "a").body, HasSubstr("data-kept=\"0\""));
  const struct {
    std::string body;
    bool sends_snapshot;
  } cases[] = {
      {click + "b&_kept=0", false},  // a shown value changed: the browser has it
      {click + "b", true},           // a browser (another tab) without a snapshot
      {click + "b&_kept=7", true},   // one from a page of other counts
      {"_control=AddRow&_event=click&_mode=async&Edit1=b&_kept=0", true},
      {click + "c&_kept=1", false},  // the version since
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const Response r = Post("/App/event", cookie, c.body);
    EXPECT_EQ(r.body.find("kw-snapshot") != std::string::npos, c.sends_snapshot);
    EXPECT_THAT(r.body, HasSubstr("kw-messages"));
  }
}

TEST_F(SessionRestoreTest, APageForAGoneSessionSaysSoOnlyWhereTheBrowserHadOne) {
  EXPECT_THAT(Get("").body, Not(HasSubstr("nichts")));
  Response gone = Get("sid=" + std::string(64, 'a'));
  EXPECT_THAT(gone.body, HasSubstr(">nichts</div>"));
  EXPECT_THAT(gone.body, HasSubstr("<div id=\"kw-snapshot\" hidden></div>"));
}

TEST_F(SessionRestoreTest, ASnapshotStartsASessionThatShowsItWithTheNote) {
  Response r = Post("/App/restore", "sid=" + std::string(64, 'a'), "snapshot=e%3Dabc");
  EXPECT_EQ(r.status, 200);
  const std::string cookie = SessionCookie(r);
  ASSERT_FALSE(cookie.empty());
  Response page = Get(cookie);
  EXPECT_THAT(page.body, HasSubstr("value=\"abc\""));
  EXPECT_THAT(page.body, HasSubstr(">wieder da</div>"));
  // The restored page is in use: the browser keeps its snapshot from now on.
  EXPECT_THAT(page.body, HasSubstr("data-snapshot=\"e=abc\""));
}

TEST_F(SessionRestoreTest, ASnapshotThatBreaksARuleLeavesNothingOnTheFreshPage) {
  const std::vector<std::string> bodies = {"snapshot=e%3Da1", "snapshot=e%3D!",
                                           "snapshot=", "other=e%3Dabc",
                                           "snapshot=e%3D" + std::string(9000, 'x')};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.substr(0, 40));
    Response r = Post("/App/restore", "", body);
    EXPECT_EQ(r.status, 200);
    Response page = Get(SessionCookie(r));
    EXPECT_THAT(page.body, HasSubstr("value=\"start\""));
    EXPECT_THAT(page.body, HasSubstr(">verworfen</div>"));
  }
}

TEST_F(SessionRestoreTest, ASessionInUseIsNeverReplacedButAFreshOneIs) {
  const std::string used = SessionCookie(Get(""));
  Post("/App/event", used, "_control=Keep&_event=click&_mode=async&Edit1=mine");
  EXPECT_EQ(Post("/App/restore", used, "snapshot=e%3Dother").status, 409);
  EXPECT_THAT(Get(used).body, HasSubstr("value=\"mine\""));

  const std::string fresh = SessionCookie(Get(""));
  Response r = Post("/App/restore", fresh, "snapshot=e%3Dother");
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(SessionCookie(r), fresh);
}

TEST_F(SessionRestoreTest, ASnapshotFromAnotherSiteIsRefused) {
  Request request{"POST", "/App/restore", "", "application/x-www-form-urlencoded",
                  "snapshot=e%3Dabc"};
  request.origin = "https://evil.example";
  request.host = "kugelwerk.example";
  EXPECT_EQ(app_.Handle(request).status, 403);
  EXPECT_EQ(app_.sessions().size(), 0u);
}

}  // namespace
}  // namespace web
