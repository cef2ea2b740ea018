// The web application without sockets: sessions, events, answers, static files.
#include "web/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

#include "web/download.h"
#include "web/image.h"

namespace web {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A small page: an edit, a button that copies the edit into a label, a button that throws,
// a hidden button, a button without a handler, and a submitting button that redirects.
class TestPage : public Page {
 public:
  // Builds one page whose controls are placed under root(). Handlers receive Page& and cast it
  // back to TestPage to reach the fields set here. "/App/" is the same base path the configs below
  // use.
  TestPage() : Page("Root", "/App/") {
    edit = AddNew<Edit>("Edit1", root(), "start", 5);
    label = AddNew<Label>("Label1", root(), "");
    copy = AddNew<Button>("Copy", root(), "Copy");
    // Copy copies the edit into the label and raises two alerts. The async event test checks their
    // order and that "<b>" is escaped.
    copy->Bind(EventKind::kClick, {[](Page& page, Control&, const EventArgs&) {
                                     auto& self = static_cast<TestPage&>(page);
                                     self.label->SetText(self.edit->text());
                                     self.Alert("erste");
                                     self.Alert("zweite <b>");
                                   },
                                   EventMode::kAsync});
    // The handler throws, and the test of handler errors expects "kaputt" to come back as an alert
    // while the session goes on.
    auto* fail = AddNew<Button>("Fail", root(), "Fail");
    fail->Bind(EventKind::kClick,
               {[](Page&, Control&, const EventArgs&) { throw std::runtime_error("kaputt"); },
                EventMode::kAsync});
    // Hidden is bound but made invisible. The test of dropped events requires its click to run
    // nothing, so "hidden ran" must never reach the label.
    hidden = AddNew<Button>("Hidden", root(), "Hidden");
    hidden->Bind(EventKind::kClick, {[](Page& page, Control&, const EventArgs&) {
                                       static_cast<TestPage&>(page).label->SetText("hidden ran");
                                     },
                                     EventMode::kAsync});
    hidden->SetVisible(false);
    AddNew<Button>("Unbound", root(), "Unbound");
    // Go is the only submit-mode handler. Its address holds a double quote and "</script>" so both
    // redirect forms can be checked for escaping.
    auto* go = AddNew<Button>("Go", root(), "Go");
    go->Bind(EventKind::kClick, {[](Page& page, Control&, const EventArgs&) {
                                   page.RedirectReplace("https://shop.example/a?b=\"</script>");
                                 },
                                 EventMode::kSubmit});
    AddNew<Picture>("Own", root(), "/pics/a.png", "eigenes Bild");
    AddNew<Picture>("Foreign", root(), "https://bilder.example/pics/a.png", "fremdes Bild");
    image = AddNew<Image>("Chart", root());
    image->SetNarrowMedia("(max-width: 699px)");
    // The drawer counts its calls in pictures_drawn. Its body is "PNGDATA", followed by " narrow "
    // for the narrow form and " x<ratio>" above ratio 1. A narrow picture at ratio 2 is therefore
    // "PNGDATA narrow  x2", with two blanks.
    image->SetPicture(
        [this](PictureVariant variant) {
          ++pictures_drawn;
          return std::make_shared<const std::string>(
              "PNGDATA" + std::string(variant.narrow ? " narrow " : "") +
              (variant.ratio > 1 ? " x" + std::to_string(variant.ratio) : ""));
        },
        {"abc-1",
         {10, 20},
         PictureSize{5, 8},
         std::make_shared<const std::string>("Bild"),
         std::make_shared<const Image::Rows>(Image::Rows{{"1", "2"}})});
    // The export is the label's current text, which is "shown" right after Show.
    AddNew<Download>("Export", root(), "Export", "export.csv",
                     [this] { return DownloadFile{"text/csv", label->text()}; });
  }
  // "shown" marks a freshly shown page, and the tests search for it in answers.
  void Show() override { label->SetText("shown"); }

  Edit* edit;
  Label* label;
  Button* copy;
  Button* hidden;
  Image* image;
  int pictures_drawn = 0;
};

// An application with the test page, its limits as given.
std::unique_ptr<Application> MakeApp(int new_sessions_per_minute, std::string trusted_proxies) {
  ApplicationConfig config;
  config.new_sessions_per_minute = new_sessions_per_minute;
  // The proxies are given as text, and forwarded headers are taken only from peers that match this
  // list.
  config.trusted_proxies = TrustedProxies::Parse(trusted_proxies);
  config.base_path = "/App/";
  config.session_cookie = "sid";
  return std::make_unique<Application>(
      config, [] { return std::make_unique<SessionData>(); },
      [](SessionData&) { return std::make_unique<TestPage>(); });
}

// The first five Request fields are method, target, cookie header, content type and body, in that
// order. The forwarded fields are set separately.
Request PageLoad(std::string peer, std::string forwarded_for = "", std::string proto = "") {
  Request request{"GET", "/App/", "", "", ""};
  request.peer_address = std::move(peer);
  request.forwarded_for = std::move(forwarded_for);
  request.forwarded_proto = std::move(proto);
  return request;
}

class ApplicationTest : public ::testing::Test {
 protected:
  // The directory name joins the test seed and the fixture's address, so fixtures do not share
  // files. The destructor removes the directory.
  ApplicationTest()
      : static_dir_(std::filesystem::temp_directory_path() /
                    ("kw-static-" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
        app_(
            Config(), [] { return std::make_unique<SessionData>(); },
            [](SessionData&) { return std::make_unique<TestPage>(); }) {}
  ~ApplicationTest() override { std::filesystem::remove_all(static_dir_); }

  ApplicationConfig Config() {
    // The files are a plain and an @2x picture, dot files and a .git directory holding "geheim"
    // that must not be served, and a 2000-byte CSS file that compresses well.
    std::filesystem::create_directories(static_dir_ / "pics");
    std::ofstream(static_dir_ / "pics" / "a.png") << "png";
    std::ofstream(static_dir_ / "pics" / "a@2x.png") << "png, twice the pixels";
    std::ofstream(static_dir_ / ".secret") << "geheim";
    std::ofstream(static_dir_ / "pics" / ".htpasswd") << "geheim";
    std::filesystem::create_directories(static_dir_ / ".git");
    std::ofstream(static_dir_ / ".git" / "config") << "geheim";
    std::filesystem::create_directories(static_dir_ / "kw");
    std::ofstream(static_dir_ / "kw" / "kugelwerk.css") << std::string(2000, 'x');
    ApplicationConfig config;
    config.base_path = "/App/";
    config.static_dir = static_dir_;
    config.session_cookie = "sid";
    return config;
  }

  // Opens the page as a new browser; returns the session cookie header to send.
  std::string Open() {
    // A GET without a cookie starts a new session. Its id comes back only in Set-Cookie.
    Response r = app_.Handle({"GET", "/App/", "", "", ""});
    EXPECT_EQ(r.status, 200);
    return "sid=" + SessionId(r);
  }

  static std::string SessionId(const Response& r) {
    for (const auto& [name, value] : r.headers) {
      std::smatch m;
      // Takes the hex id up to the first ';' of the sid cookie. It returns an empty string when no
      // such cookie was set.
      if (name == "Set-Cookie" && std::regex_search(value, m, std::regex("^sid=([0-9a-f]+);"))) {
        return m[1];
      }
    }
    return "";
  }

  Response Event(const std::string& cookie, const std::string& body) {
    return app_.Handle({"POST", "/App/event", cookie, "application/x-www-form-urlencoded", body});
  }

  std::filesystem::path static_dir_;
  Application app_;
};

TEST_F(ApplicationTest, NewBrowserGetsAnUnguessableHttpOnlySessionAndTheShownPage) {
  Response r = app_.Handle({"GET", "/App/", "", "", ""});
  EXPECT_EQ(r.status, 200);
  EXPECT_THAT(r.body, HasSubstr("<div class=\"kw-label\" id=\"Label1\">shown</div>"));
  bool found = false;
  for (const auto& [name, value] : r.headers) {
    if (name != "Set-Cookie" || !value.starts_with("sid=")) continue;
    found = true;
    EXPECT_THAT(value, HasSubstr("HttpOnly"));
    EXPECT_THAT(value, HasSubstr("SameSite=Lax"));
    // 64 hex characters is 32 bytes of id.
    EXPECT_EQ(SessionId(r).size(), 64u);
  }
  EXPECT_TRUE(found);
}

TEST_F(ApplicationTest, HeadOfThePageStartsNoSession) {
  const Response head = app_.Handle({"HEAD", "/App/", "", "", ""});
  EXPECT_EQ(head.status, 200);
  // A HEAD without a cookie must neither set a cookie nor add to the store.
  for (const auto& [name, value] : head.headers) EXPECT_NE(name, "Set-Cookie") << value;
  EXPECT_EQ(app_.sessions().size(), 0u);
  // With a session it is the page's head as a GET has it.
  const std::string cookie = Open();
  EXPECT_EQ(app_.Handle({"HEAD", "/App/", cookie, "", ""}).status, 200);
  EXPECT_EQ(app_.sessions().size(), 1u);
}

TEST_F(ApplicationTest, BaseWithoutSlashRedirectsToThePage) {
  Response r = app_.Handle({"GET", "/App", "", "", ""});
  EXPECT_EQ(r.status, 302);
  EXPECT_THAT(r.headers,
              ::testing::Contains(std::pair<std::string, std::string>("Location", "/App/")));
}

TEST_F(ApplicationTest, MadeUpSessionIdIsNeverAdopted) {
  // The invented id is not taken over. The answer issues another id, and the store holds only that
  // one session.
  Response r = app_.Handle({"GET", "/App/", "sid=" + std::string(64, 'a'), "", ""});
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(SessionId(r), std::string(64, 'a'));
  EXPECT_EQ(app_.sessions().size(), 1u);
}

TEST_F(ApplicationTest, AsyncEventAnswersChangedControlsThenAlertsInOrder) {
  const std::string cookie = Open();
  // The posted value decodes to "hä <x>123". The limit of 5 keeps "hä <x", which is five
  // characters but six bytes in UTF-8, so characters are counted, not bytes.
  Response r = Event(cookie, "_control=Copy&_event=click&_mode=async&Edit1=h%C3%A4+%3Cx%3E123");
  EXPECT_EQ(r.status, 200);
  // The edit's limit of 5 characters holds for what a browser posts, too.
  EXPECT_THAT(r.body, HasSubstr("id=\"Label1\" hx-swap-oob=\"true\">hä &lt;x</div>"));
  // The answer carries the label that changed, but no element for the edit.
  EXPECT_THAT(r.body, Not(HasSubstr("id=\"Edit1\"")));
  // Alerts come as hidden divs with escaped text, in the order the handler raised them.
  const auto first = r.body.find("<div class=\"kw-alert\" hidden>erste</div>");
  const auto second = r.body.find("<div class=\"kw-alert\" hidden>zweite &lt;b&gt;</div>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
}

TEST_F(ApplicationTest, TwoSessionsKeepApart) {
  const std::string a = Open();
  const std::string b = Open();
  Event(a, "_control=Copy&_event=click&_mode=async&Edit1=AAA");
  Response rb = app_.Handle({"GET", "/App/", b, "", ""});
  EXPECT_THAT(rb.body, HasSubstr(">shown</div>"));
  // Session b's page still shows "shown", so a's event did not reach b's page.
  EXPECT_THAT(rb.body, Not(HasSubstr("AAA")));
  Response ra = app_.Handle({"GET", "/App/", a, "", ""});
  EXPECT_THAT(ra.body, HasSubstr(">AAA</div>"));
}

TEST_F(ApplicationTest, DroppedEventsRunNothing) {
  const std::string cookie = Open();
  // The bodies name, in turn: an unknown control, the hidden one, the unbound one, an unknown
  // event, and "copy" in lower case, so control names are matched case by case. Each is answered
  // 200 without touching the label.
  for (const char* body : {"_control=Nobody&_event=click", "_control=Hidden&_event=click",
                           "_control=Unbound&_event=click", "_control=Copy&_event=explode",
                           "_control=copy&_event=click"}) {
    SCOPED_TRACE(body);
    Response r = Event(cookie, std::string(body) + "&_mode=async&Edit1=zz");
    EXPECT_EQ(r.status, 200);
    EXPECT_THAT(r.body, Not(HasSubstr("Label1")));
  }
}

TEST_F(ApplicationTest, HandlerErrorBecomesAnAlertAndTheSessionGoesOn) {
  const std::string cookie = Open();
  Response r = Event(cookie, "_control=Fail&_event=click&_mode=async");
  EXPECT_EQ(r.status, 200);
  EXPECT_THAT(r.body, HasSubstr("kaputt"));
  Response again = Event(cookie, "_control=Copy&_event=click&_mode=async&Edit1=ok");
  EXPECT_THAT(again.body, HasSubstr(">ok</div>"));
}

TEST_F(ApplicationTest, OversizedEventBodyIsRefused) {
  const std::string cookie = Open();
  // 20000 characters is more than the event body limit, so the request is refused with 413 before
  // any handler runs.
  Response r = Event(cookie, "_control=Copy&_event=click&Edit1=" + std::string(20000, 'x'));
  EXPECT_EQ(r.status, 413);
}

TEST_F(ApplicationTest, EventFromAnotherSitesPageIsRefusedAndChangesNothing) {
  const std::string cookie = Open();
  const std::string body = "_control=Copy&_event=click&_mode=async&Edit1=fremd";
  // However the other page posts it, and whichever header names its site.
  const struct {
    const char* content_type;
    const char* origin;
    const char* fetch_site;
  } cases[] = {
      {"application/x-www-form-urlencoded", "https://evil.example", "cross-site"},
      {"text/plain", "https://evil.example", ""},
      {"multipart/form-data; boundary=x", "http://lotto.example:8080", "same-site"},
      {"application/x-www-form-urlencoded", "", "cross-site"},
  };
  for (const auto& c : cases) {
    Request request{"POST", "/App/event", cookie, c.content_type, body};
    request.origin = c.origin;
    request.fetch_site = c.fetch_site;
    request.host = "lotto.example:81";
    const Response r = app_.Handle(request);
    EXPECT_EQ(r.status, 403) << c.origin << c.fetch_site;
    EXPECT_EQ(r.body, "Anfragen von fremden Seiten werden nicht angenommen.");
  }
  // After the refusals the label still reads "shown", so none of the refused posts ran.
  EXPECT_THAT(app_.Handle({"GET", "/App/", cookie, "", ""}).body,
              HasSubstr("id=\"Label1\">shown</div>"));

  // The page's own post, with or without the headers.
  Request own{"POST", "/App/event", cookie, "application/x-www-form-urlencoded", body};
  own.origin = "http://lotto.example:81";
  own.fetch_site = "same-origin";
  own.host = "lotto.example:81";
  EXPECT_THAT(app_.Handle(own).body, HasSubstr(">fremd</div>"));
  EXPECT_EQ(Event(cookie, "_control=Copy&_event=click&_mode=async&Edit1=alt").status, 200);
}

TEST_F(ApplicationTest, EventOfUnknownSessionReloadsThePage) {
  for (const std::string mode : {"async", "submit"}) {
    // "feed" is not a known session. Both modes answer HX-Refresh, so the script reloads the page,
    // and no session is created.
    Response r = Event("sid=feed", "_control=Go&_event=click&_mode=" + mode);
    EXPECT_THAT(r.headers,
                ::testing::Contains(std::pair<std::string, std::string>("HX-Refresh", "true")));
  }
  EXPECT_EQ(app_.sessions().size(), 0u);
}

TEST_F(ApplicationTest, SubmittedEventAnswersWithWhatChangedAndLeavesItsRedirectToTheScript) {
  const std::string cookie = Open();
  Response copied = Event(cookie, "_control=Copy&_event=click&_mode=submit&Edit1=neu");
  EXPECT_THAT(copied.body, HasSubstr("id=\"Label1\" hx-swap-oob=\"true\">neu</div>"));
  EXPECT_THAT(copied.body, Not(HasSubstr("<html")));
  EXPECT_THAT(copied.body, Not(HasSubstr("id=\"Edit1\"")));

  // In submit mode the redirect comes inside the messages block as a hidden div whose data-url is
  // HTML-escaped, with no script element in the answer.
  Response r = Event(cookie, "_control=Go&_event=click&_mode=submit");
  EXPECT_THAT(r.body,
              HasSubstr("<div id=\"kw-messages\" hx-swap-oob=\"true\"><div class=\"kw-redirect\" "
                        "hidden data-url=\"https://shop.example/a?b=&quot;&lt;/script&gt;\">"));
  EXPECT_THAT(r.body, Not(HasSubstr("<script")));
}

// A page that sends its visitor on as soon as it is shown: its answer is a document whose one
// script replaces it.
class RedirectingPage : public TestPage {
 public:
  // Redirecting inside Show makes the first page load itself a redirect document.
  void Show() override { RedirectReplace("https://shop.example/a?b=\"</script>"); }
};

// Each call builds its own application without a static directory, so every load starts a new
// session.
Response LoadRedirectingPage() {
  ApplicationConfig config;
  config.base_path = "/App/";
  config.session_cookie = "sid";
  Application app(
      config, [] { return std::make_unique<SessionData>(); },
      [](SessionData&) { return std::make_unique<RedirectingPage>(); });
  return app.Handle({"GET", "/App/", "", "", ""});
}

TEST(ReplaceRedirect, CarriesTheAddressAsAScriptSafeLiteral) {
  Response r = LoadRedirectingPage();
  EXPECT_THAT(
      r.body,
      HasSubstr("location.replace(\"https://shop.example/a?b=\\\"\\u003c/script\\u003e\")"));
  EXPECT_THAT(r.body, Not(HasSubstr("</script>\")")));
}

// Every header the browser needs to hold the answer to what the page does, once each.
std::map<std::string, std::vector<std::string>> SecurityHeaders(const Response& r) {
  // Every value is collected under its name, so a header sent twice shows up as two entries.
  std::map<std::string, std::vector<std::string>> found;
  for (const auto& [name, value] : r.headers) {
    if (name == "Content-Security-Policy" || name == "X-Content-Type-Options" ||
        name == "X-Frame-Options" || name == "Referrer-Policy") {
      found[name].push_back(value);
    }
  }
  return found;
}

TEST_F(ApplicationTest, EveryAnswerCarriesTheSecurityHeaders) {
  const std::string cookie = Open();
  // The answers cover the page, both event modes, both redirect forms, an unknown session, an
  // oversized body, an image, a static file, a path that is not found, the base redirect and a
  // method that is not allowed.
  const std::vector<std::pair<std::string, Response>> answers = {
      {"page", app_.Handle({"GET", "/App/", cookie, "", ""})},
      {"async event", Event(cookie, "_control=Copy&_event=click&_mode=async")},
      {"submit redirect", Event(cookie, "_control=Go&_event=click&_mode=submit")},
      {"page redirect", LoadRedirectingPage()},
      {"unknown session", Event("sid=feed", "_control=Copy&_event=click&_mode=async")},
      {"oversized", Event(cookie, "Edit1=" + std::string(20000, 'x'))},
      {"image", app_.Handle({"GET", "/App/image/Chart/abc-1/w1.png", cookie, "", ""})},
      {"static file", app_.Handle({"GET", "/pics/a.png", "", "", ""})},
      {"not found", app_.Handle({"GET", "/nothing", "", "", ""})},
      {"base redirect", app_.Handle({"GET", "/App", "", "", ""})},
      {"bad method", app_.Handle({"PUT", "/App/", "", "", ""})},
  };
  for (const auto& [what, r] : answers) {
    SCOPED_TRACE(what);
    auto headers = SecurityHeaders(r);
    ASSERT_EQ(headers["Content-Security-Policy"].size(), 1u);
    const std::string& policy = headers["Content-Security-Policy"][0];
    EXPECT_THAT(policy, HasSubstr("default-src 'self'"));
    EXPECT_THAT(policy, HasSubstr("style-src 'self'"));
    EXPECT_THAT(policy, HasSubstr("frame-ancestors 'self'"));
    EXPECT_THAT(policy, Not(HasSubstr("unsafe-eval")));
    // A nonce may follow 'self' only in script-src, for answers that carry their own script.
    EXPECT_THAT(policy, ::testing::MatchesRegex(".*script-src 'self'( 'nonce-[0-9a-f]+')?;.*"));
    EXPECT_EQ(headers["X-Content-Type-Options"], std::vector<std::string>{"nosniff"});
    EXPECT_EQ(headers["X-Frame-Options"], std::vector<std::string>{"SAMEORIGIN"});
    EXPECT_EQ(headers["Referrer-Policy"], std::vector<std::string>{"same-origin"});
  }
}

TEST(ReplaceRedirect, ScriptRunsByTheNonceOfItsOwnAnswer) {
  std::set<std::string> nonces;
  for (int i = 0; i < 2; ++i) {
    Response r = LoadRedirectingPage();
    std::smatch script;
    // The script's 32-hex nonce must match the one in the same answer's policy. Two loads must
    // give two different nonces.
    ASSERT_TRUE(std::regex_search(r.body, script, std::regex("<script nonce=\"([0-9a-f]{32})\">")));
    EXPECT_THAT(SecurityHeaders(r)["Content-Security-Policy"][0],
                HasSubstr("script-src 'self' 'nonce-" + script[1].str() + "';"));
    nonces.insert(script[1]);
  }
  EXPECT_EQ(nonces.size(), 2u);
}

TEST_F(ApplicationTest, ImagesAndStaticFilesAreServedByPath) {
  const std::string cookie = Open();
  Response image = app_.Handle({"GET", "/App/image/Chart/abc-1/w1.png", cookie, "", ""});
  EXPECT_EQ(image.status, 200);
  EXPECT_EQ(image.content_type, "image/png");
  EXPECT_EQ(image.body, "PNGDATA");
  // An image address without the session cookie answers 404.
  EXPECT_EQ(app_.Handle({"GET", "/App/image/Chart/abc-1/w1.png", "", "", ""}).status, 404);
  EXPECT_EQ(app_.Handle({"GET", "/pics/a.png", "", "", ""}).body, "png");
}

// A picture's address names what it shows and the form and ratio it is drawn in, so a
// browser may keep it for good; any other address answers 404, never another picture.
TEST_F(ApplicationTest, OnlyTheCurrentPicturesAddressesAnswerAndOnlyThoseAreKept) {
  const std::string cookie = Open();
  const std::string page = app_.Handle({"GET", "/App/", cookie, "", ""}).body;
  // The narrow source lists n1 to n3 and the wide img lists w1 to w3 at 1x, 2x and 3x. Their sizes
  // come from PictureSize{5, 8} and {10, 20}.
  EXPECT_NE(page.find("<source media=\"(max-width: 699px)\" srcset=\"/App/image/Chart/abc-1/"
                      "n1.png 1x, /App/image/Chart/abc-1/n2.png 2x, /App/image/Chart/abc-1/"
                      "n3.png 3x\" width=\"5\" height=\"8\">"),
            std::string::npos);
  EXPECT_NE(page.find("<img src=\"/App/image/Chart/abc-1/w1.png\" srcset=\"/App/image/Chart/"
                      "abc-1/w1.png 1x, /App/image/Chart/abc-1/w2.png 2x, /App/image/Chart/"
                      "abc-1/w3.png 3x\" loading=\"lazy\" width=\"10\" height=\"20\""),
            std::string::npos);
  const std::pair<const char*, const char*> served[] = {{"abc-1/w1.png", "PNGDATA"},
                                                        {"abc-1/w3.png", "PNGDATA x3"},
                                                        {"abc-1/n2.png", "PNGDATA narrow  x2"}};
  for (const auto& [file, body] : served) {
    Response image = app_.Handle({"GET", std::string("/App/image/Chart/") + file, cookie, "", ""});
    EXPECT_EQ(image.status, 200) << file;
    EXPECT_EQ(image.body, body) << file;
    // Each served picture may be kept privately for a day without revalidation, because its
    // address changes with what it shows.
    EXPECT_THAT(image.headers, testing::Contains(std::pair<std::string, std::string>(
                                   "Cache-Control", "private, max-age=86400, immutable")));
  }
  // These must all answer 404: missing parts, another id abc-2, ratios 0 and 4 outside 1 to 3, a
  // trailing slash or extra suffix, the bare id, and a doubled slash.
  for (const char* file : {"1.png", "999.png", "x", "abc-2/w1.png", "abc-1/w4.png", "abc-1/w0.png",
                           "abc-1/w1.png/", "abc-1/n1.pngx", "abc-1", "abc-1/", "/abc-1/w1.png"}) {
    EXPECT_EQ(app_.Handle({"GET", std::string("/App/image/Chart/") + file, cookie, "", ""}).status,
              404)
        << file;
  }
  // Label is not an image control, so its image address answers 404.
  EXPECT_EQ(app_.Handle({"GET", "/App/image/Label/abc-1/w1.png", cookie, "", ""}).status, 404);
  // Parent steps, written plainly or percent-encoded, are refused even when they land on a real
  // file, and so is the bare directory /pics.
  for (const char* path : {"/pics/../pics/a.png", "/pics/%2e%2e/pics/a.png", "/pics", "/nothing"}) {
    EXPECT_EQ(app_.Handle({"GET", path, "", "", ""}).status, 404) << path;
  }
}

// Files whose names start with a dot (an editor's, a version control's) are no one's to see,
// however the path is written.
TEST_F(ApplicationTest, HiddenFilesUnderStaticAreNeverServed) {
  // The paths hide the dot behind percent-encoding, a doubled slash, "./", a step into .git and
  // back out, or an encoded slash. Each answers 404 and must not leak "geheim".
  for (const char* path :
       {"/.secret", "/%2esecret", "/pics/.htpasswd", "/pics/%2Ehtpasswd", "/.git/config",
        "/pics//.htpasswd", "/pics/./.htpasswd", "/.git/../pics/a.png", "/.git%2fconfig"}) {
    const Response r = app_.Handle({"GET", path, "", "", ""});
    EXPECT_EQ(r.status, 404) << path;
    EXPECT_EQ(r.body.find("geheim"), std::string::npos) << path;
  }
  EXPECT_EQ(app_.Handle({"GET", "/pics/a.png", "", "", ""}).status, 200);
}

TEST_F(ApplicationTest, DownloadsAreMadeFromTheSessionsPageWhenAsked) {
  const std::string cookie = Open();
  // The file comes from the session's page at request time. "shown" is the label's text after
  // Show.
  Response file = app_.Handle({"GET", "/App/download/Export", cookie, "", ""});
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.content_type, "text/csv");
  EXPECT_EQ(file.body, "shown");
  EXPECT_THAT(file.headers, ::testing::Contains(::testing::Pair(
                                "Content-Disposition", "attachment; filename=\"export.csv\"")));
  // Without a session the download answers 404. Edit1 is not a download, so it answers 404 too.
  EXPECT_EQ(app_.Handle({"GET", "/App/download/Export", "", "", ""}).status, 404);
  EXPECT_EQ(app_.Handle({"GET", "/App/download/Edit1", cookie, "", ""}).status, 404);
}

TEST(Application, EveryRequestUnderTheApiPathGoesToItsHandler) {
  ApplicationConfig config;
  config.base_path = "/App/";
  std::vector<std::string> seen;
  // Records each request the handler receives, so the test can check that it gets the method and
  // the target with its query unchanged.
  config.api.handle = [&seen](const Request& request) {
    seen.push_back(request.method + " " + request.target);
    Response answer;
    answer.body = "api";
    return answer;
  };
  Application app(
      config, [] { return std::make_unique<SessionData>(); },
      [](SessionData&) { return std::make_unique<TestPage>(); });
  for (const char* method : {"GET", "POST", "OPTIONS"}) {
    EXPECT_EQ(app.Handle({method, "/api/v1/x?y=1", "", "", ""}).body, "api") << method;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"GET /api/v1/x?y=1", "POST /api/v1/x?y=1",
                                            "OPTIONS /api/v1/x?y=1"}));
  // "/apiv1" only shares a prefix with the API path and must not reach the handler.
  EXPECT_NE(app.Handle({"GET", "/apiv1", "", "", ""}).body, "api");
}

TEST_F(ApplicationTest, ThePagesOwnPicturesAreNamedByTheirContentOthersStayAsTheyAre) {
  const std::string page = app_.Handle({"GET", "/App/", "", "", ""}).body;
  std::smatch m;
  // The page gives its own picture a ?v= of 16 hex digits. Fetching that address returns the
  // file's content.
  ASSERT_TRUE(std::regex_search(page, m, std::regex("src=\"(/pics/a.png\\?v=[0-9a-f]{16})\"")));
  const Response picture = app_.Handle({"GET", m[1], "", "", ""});
  EXPECT_EQ(picture.body, "png");
  EXPECT_NE(page.find("src=\"https://bilder.example/pics/a.png\""), std::string::npos);
}

TEST_F(ApplicationTest, APictureHeldForTwiceThePixelsIsOfferedBesideItsPlainForm) {
  const std::string page = app_.Handle({"GET", "/App/", "", "", ""}).body;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      page, m,
      std::regex("<img[^>]* id=\"Own\"[^>]* src=\"(/pics/a.png\\?v=[0-9a-f]{16})\" "
                 "srcset=\"(/pics/a.png\\?v=[0-9a-f]{16}) 1x, (/pics/a@2x.png\\?v=[0-9a-f]{16}) "
                 "2x\"")));
  // The src and the 1x entry are the same address. The 2x entry serves the separate @2x file.
  EXPECT_EQ(m[1], m[2]);
  EXPECT_EQ(app_.Handle({"GET", m[3], "", "", ""}).body, "png, twice the pixels");
  // Another server's picture is named as it is, in one form.
  ASSERT_TRUE(std::regex_search(page, m, std::regex("<img[^>]* id=\"Foreign\"[^>]*>")));
  // The foreign picture's tag carries no srcset.
  EXPECT_EQ(m.str().find("srcset"), std::string::npos) << m.str();
}

TEST_F(ApplicationTest, StaticFilesAreNamedByTheirContentAndSentOnceCompressed) {
  const std::string page = app_.Handle({"GET", "/App/", "", "", ""}).body;
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(page, m, std::regex("href=\"(/kw/kugelwerk.css\\?v=[0-9a-f]{16})\"")));
  const std::string address = m[1];
  auto header = [](const Response& r, const std::string& name) {
    for (const auto& [n, value] : r.headers) {
      if (n == name) return value;
    }
    return std::string();
  };
  Request get{"GET", address, "", "", ""};
  get.accept_encoding = "gzip, deflate";
  // 2000 'x' characters gzip to under 100 bytes. The answer is flagged not compressible because it
  // is already compressed. The matching version lets it be kept for a year.
  const Response gzipped = app_.Handle(get);
  EXPECT_EQ(gzipped.status, 200);
  EXPECT_EQ(header(gzipped, "Content-Encoding"), "gzip");
  EXPECT_LT(gzipped.body.size(), 100u);
  EXPECT_FALSE(gzipped.compressible);
  EXPECT_EQ(header(gzipped, "Cache-Control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(header(gzipped, "Vary"), "Accept-Encoding");

  // The bare path, or a version that is not the file's, may change: kept an hour only.
  const Response plain = app_.Handle({"GET", "/kw/kugelwerk.css?v=0", "", "", ""});
  EXPECT_EQ(plain.body, std::string(2000, 'x'));
  EXPECT_EQ(header(plain, "Content-Encoding"), "");
  EXPECT_EQ(header(plain, "Cache-Control"), "public, max-age=3600");
  EXPECT_NE(header(plain, "ETag"), header(gzipped, "ETag"));

  // A 304 is expected for the gzip form's own tag, for a list holding the plain form's tag marked
  // weak, and for "*". So the plain and gzip tags of one file count as matching.
  for (const std::string& tags :
       {header(gzipped, "ETag"), "\"x\", W/" + header(plain, "ETag"), std::string("*")}) {
    get.if_none_match = tags;
    const Response again = app_.Handle(get);
    EXPECT_EQ(again.status, 304) << tags;
    EXPECT_EQ(again.body, "") << tags;
  }
  // A tag unrelated to the file gets the full answer.
  get.if_none_match = "\"0123456789abcdef\"";
  EXPECT_EQ(app_.Handle(get).status, 200);
  // A picture is already compressed and goes as it is.
  EXPECT_EQ(header(app_.Handle({"GET", "/pics/a.png", "", "", "", "gzip", ""}), "Content-Encoding"),
            "");
}

TEST_F(ApplicationTest, ThePictureIsDrawnWhenItsAddressIsFirstAskedFor) {
  const std::string cookie = Open();
  // substr(4) drops the "sid=" prefix to leave the bare id.
  auto& page = dynamic_cast<TestPage&>(*app_.sessions().Find(cookie.substr(4))->page);
  EXPECT_EQ(page.pictures_drawn, 0);
  // The first request draws the picture and the second reuses it, so the drawer runs exactly once.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(app_.Handle({"GET", "/App/image/Chart/abc-1/w1.png", cookie, "", ""}).body,
              "PNGDATA");
  }
  EXPECT_EQ(page.pictures_drawn, 1);
}

TEST_F(ApplicationTest, HandleAsyncAnswersPagesOnTheWorkersAndFilesAtOnce) {
  std::promise<Response> page;
  app_.HandleAsync({"GET", "/App/", "", "", ""}, [&](Response r) { page.set_value(r); });
  auto answer = page.get_future();
  // The page is answered on a worker thread, so the test waits up to ten seconds for the callback.
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_THAT(answer.get().body, HasSubstr(">shown</div>"));
  bool answered_at_once = false;
  app_.HandleAsync({"GET", "/pics/a.png", "", "", ""},
                   [&](Response r) { answered_at_once = r.body == "png"; });
  // A static file is answered before HandleAsync returns, so the flag is already set.
  EXPECT_TRUE(answered_at_once);
}

TEST(Application, NewSessionsFromOneAddressBeyondTheLimitAreTurnedAway) {
  auto app = MakeApp(2, "127.0.0.1");
  EXPECT_EQ(app->Handle(PageLoad("203.0.113.7")).status, 200);
  const Response second = app->Handle(PageLoad("203.0.113.7"));
  EXPECT_EQ(second.status, 200);
  const Response refused = app->Handle(PageLoad("203.0.113.7"));
  EXPECT_EQ(refused.status, 429);
  EXPECT_THAT(refused.body, HasSubstr("Zu viele neue Sitzungen"));
  // The same address through the trusted proxy, and a session it has, still count as before.
  EXPECT_EQ(app->Handle(PageLoad("127.0.0.1", "203.0.113.7")).status, 429);
  EXPECT_EQ(app->Handle(PageLoad("127.0.0.1", "198.51.100.1")).status, 200);
  Request again = PageLoad("203.0.113.7");
  for (const auto& [name, value] : second.headers) {
    // Sends back the cookie value up to its first ';'. A page load with an existing session is not
    // a new session, so it passes the limit.
    if (name == "Set-Cookie") again.cookie_header = value.substr(0, value.find(';'));
  }
  EXPECT_EQ(app->Handle(again).status, 200);
  // Forwarded addresses from anyone else are ignored.
  EXPECT_EQ(app->Handle(PageLoad("203.0.113.7", "198.51.100.9")).status, 429);
}

TEST(Application, SessionCookieIsSecureBehindATrustedHttpsProxyOnly) {
  // A limit of 0 does not refuse these loads: every check below needs a cookie to be issued.
  auto app = MakeApp(0, "127.0.0.1");
  const auto cookie_of = [&](const Request& request) {
    for (const auto& [name, value] : app->Handle(request).headers) {
      if (name == "Set-Cookie" && value.starts_with("sid=")) return value;
    }
    return std::string();
  };
  // Secure is set only when a listed proxy forwards https. A direct peer claiming https gets no
  // Secure.
  EXPECT_THAT(cookie_of(PageLoad("127.0.0.1", "198.51.100.1", "https")), HasSubstr("; Secure"));
  EXPECT_THAT(cookie_of(PageLoad("127.0.0.1", "198.51.100.1", "http")), Not(HasSubstr("Secure")));
  EXPECT_THAT(cookie_of(PageLoad("203.0.113.7", "", "https")), Not(HasSubstr("Secure")));
}

TEST(SessionStore, SessionEndsAfterItsTimeoutWithoutARequest) {
  // The store reads time from this lambda, so the test moves time by changing now.
  auto now = SessionStore::Clock::time_point{};
  SessionStore store({.timeout = std::chrono::minutes(120)}, [&now] { return now; });
  const std::string id = store.Start(nullptr, nullptr)->id;
  // Use::kEvent marks the session as used by an event. A plain Find counts as a page load, and
  // both restart the clock.
  EXPECT_NE(store.Find(id, SessionStore::Use::kEvent), nullptr);
  now += std::chrono::minutes(119);
  EXPECT_NE(store.Find(id), nullptr);
  now += std::chrono::minutes(119);  // the last request restarted the clock
  EXPECT_NE(store.Find(id), nullptr);
  // 120 minutes with no request reach the timeout, and EndExpired removes the session.
  now += std::chrono::minutes(120);
  store.EndExpired();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(store.Find(id), nullptr);
}

TEST(SessionStore, ASessionWithoutEventsEndsAfterItsShortTimeout) {
  auto now = SessionStore::Clock::time_point{};
  // A session that has had no event ends after 5 minutes without a request. One that has had an
  // event keeps the 120-minute timeout.
  SessionStore store(
      {.timeout = std::chrono::minutes(120), .unused_timeout = std::chrono::minutes(5)},
      [&now] { return now; });
  const std::string looked_at = store.Start(nullptr, nullptr)->id;
  const std::string used = store.Start(nullptr, nullptr)->id;
  ASSERT_NE(store.Find(used, SessionStore::Use::kEvent), nullptr);
  now += std::chrono::minutes(4);
  EXPECT_NE(store.Find(looked_at), nullptr) << "a page load restarts the clock";
  now += std::chrono::minutes(5);
  store.EndExpired();
  // looked_at was last loaded at minute 4 and is gone at minute 9. used, with its event, remains.
  EXPECT_EQ(store.Find(looked_at), nullptr);
  EXPECT_NE(store.Find(used), nullptr);
}

TEST(SessionStore, AtTheCeilingTheLeastRecentlyUsedIdleSessionGivesWayNeverUsedFirst) {
  // With a ceiling of 3, a fourth Start has to end an idle session.
  SessionStore store({.max_sessions = 3});
  const std::string a = store.Start(nullptr, nullptr)->id;
  const std::string b = store.Start(nullptr, nullptr)->id;
  const std::string c = store.Start(nullptr, nullptr)->id;
  store.Find(a, SessionStore::Use::kEvent);
  store.Find(b, SessionStore::Use::kEvent);
  // c never had an event: it goes first, though a and b are older.
  const std::string d = store.Start(nullptr, nullptr)->id;
  EXPECT_EQ(store.Find(c), nullptr);
  store.Find(d, SessionStore::Use::kEvent);
  store.Find(a);  // a is now used more recently than b
  // Among sessions that have had events, the least recently used gives way. b goes, because a was
  // looked at after b.
  store.Start(nullptr, nullptr);
  EXPECT_EQ(store.Find(b), nullptr);
  EXPECT_NE(store.Find(a), nullptr);
  EXPECT_EQ(store.size(), 3u);
}

TEST(SessionStore, ABusySessionNeverGivesWay) {
  SessionStore store({.max_sessions = 1});
  // While a request holds the shared_ptr, the session is busy. With the ceiling full and nothing
  // idle, Start returns nullptr.
  std::shared_ptr<Session> busy = store.Start(nullptr, nullptr);  // a request holds it
  EXPECT_EQ(store.Start(nullptr, nullptr), nullptr);
  EXPECT_NE(store.Find(busy->id), nullptr);
  const std::string id = busy->id;
  busy.reset();
  // Once the hold is released, the old session is idle and gives way to the new one.
  EXPECT_NE(store.Start(nullptr, nullptr), nullptr);
  EXPECT_EQ(store.Find(id), nullptr);
}

}  // namespace
}  // namespace web
