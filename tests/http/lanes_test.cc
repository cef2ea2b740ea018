// Which work waits for which: the server, not the browser, decides which lane a request takes;
// first visits and short clicks never wait behind long work; long work is limited per session
// and per client address; a session with work waiting is never evicted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "web/application.h"
#include "web/image.h"

namespace web {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

// Handlers wait here until the test lets them go.
class Gate {
 public:
  void Wait() const { opened_.wait(); }
  void Open() { promise_.set_value(); }

 private:
  std::promise<void> promise_;
  std::shared_future<void> opened_ = promise_.get_future().share();
};

// A page with a long submitting handler and a short one, both waiting at the gate, a short one
// that answers at once, and a quick one.
class LanePage : public Page {
 public:
  explicit LanePage(const Gate& gate) : Page("Root", "/App/") {
    label_ = AddNew<Label>("Label1", root(), "");
    const auto waits = [&gate](const char* text) {
      // Each run writes a text of its own, so that each answer carries it.
      return [&gate, text](Page& page, Control&, const EventArgs&) {
        auto& self = static_cast<LanePage&>(page);
        gate.Wait();
        self.label_->SetText(std::string(text) + " (" + std::to_string(++self.runs_) + ")");
      };
    };
    AddNew<Button>("Generate", root(), "Generate")
        ->Bind(EventKind::kClick, {waits("generated"), EventMode::kSubmit, EventCost::kLong});
    AddNew<Button>("Block", root(), "Block")
        ->Bind(EventKind::kClick, {waits("blocked"), EventMode::kAsync});
    AddNew<Button>("Quick", root(), "Quick")
        ->Bind(EventKind::kClick, {[](Page& page, Control&, const EventArgs&) {
                                     static_cast<LanePage&>(page).label_->SetText("quick");
                                   },
                                   EventMode::kSubmit});
    AddNew<Button>("Step", root(), "Step")
        ->Bind(EventKind::kClick, {[](Page& page, Control&, const EventArgs&) {
                                     static_cast<LanePage&>(page).label_->SetText("stepped");
                                   },
                                   EventMode::kAsync, EventCost::kQuick});
    // A picture whose wide form at ratio 1 was drawn elsewhere already (as a shared cache
    // would have it); any other form is drawn when asked for.
    const auto png = [](PictureVariant) { return std::make_shared<const std::string>("png"); };
    AddNew<Image>("Picture1", root())
        ->SetPicture(png,
                     {"chart", {100, 50}, std::nullopt,
                      std::make_shared<const std::string>("Bild"),
                      std::make_shared<const Image::Rows>()},
                     [png](PictureVariant variant) {
                       return variant.ratio == 1 ? png(variant) : nullptr;
                     });
  }

 private:
  Label* label_;
  int runs_ = 0;
};

class LanesTest : public ::testing::Test {
 protected:
  void Start(int workers, int long_tasks_per_address, std::size_t max_sessions = 100) {
    ApplicationConfig config;
    config.base_path = "/App/";
    config.session_cookie = "sid";
    config.workers = workers;
    config.long_tasks_per_address = long_tasks_per_address;
    config.sessions.max_sessions = max_sessions;
    app_ = std::make_unique<Application>(
        config, [] { return std::make_unique<SessionData>(); },
        [this](SessionData&) { return std::make_unique<LanePage>(gate_); });
  }
  // The workers must be gone before the gate that their tasks wait at.
  ~LanesTest() override {
    if (!opened_) gate_.Open();
    app_.reset();
  }

  void OpenGate() {
    opened_ = true;
    gate_.Open();
  }

  // Opens the gate when a test's scope ends, before the threads declared ahead of it join: a
  // test that fails an assertion fails instead of hanging.
  struct GateOpener {
    LanesTest& test;
    ~GateOpener() {
      if (!test.opened_) test.OpenGate();
    }
  };

  // A new browser's session cookie.
  std::string Open(const std::string& address = "203.0.113.7") {
    Request request{"GET", "/App/", "", "", ""};
    request.peer_address = address;
    const Response r = app_->Handle(request);
    std::smatch m;
    for (const auto& [name, value] : r.headers) {
      if (name == "Set-Cookie" && std::regex_search(value, m, std::regex("^sid=([0-9a-f]+);"))) {
        return "sid=" + std::string(m[1]);
      }
    }
    ADD_FAILURE() << "no session: " << r.status;
    return "";
  }

  // Sends a click of `control` in `mode` on the workers; the answer comes later.
  std::future<Response> Click(const std::string& cookie, const std::string& control,
                              const std::string& mode, const std::string& address = "203.0.113.7") {
    Request request{"POST", "/App/event", cookie, "application/x-www-form-urlencoded",
                    "_control=" + control + "&_event=click&_mode=" + mode};
    request.peer_address = address;
    auto answer = std::make_shared<std::promise<Response>>();
    std::future<Response> future = answer->get_future();
    app_->HandleAsync(std::move(request), [answer](Response r) { answer->set_value(r); });
    return future;
  }

  std::future<Response> Get(const std::string& cookie, const std::string& target) {
    auto answer = std::make_shared<std::promise<Response>>();
    std::future<Response> future = answer->get_future();
    app_->HandleAsync({"GET", target, cookie, "", ""},
                      [answer](Response r) { answer->set_value(r); });
    return future;
  }

  std::future<Response> FirstVisit() {
    auto answer = std::make_shared<std::promise<Response>>();
    std::future<Response> future = answer->get_future();
    app_->HandleAsync({"GET", "/App/", "", "", ""}, [answer](Response r) { answer->set_value(r); });
    return future;
  }

  // Waits until `count` long tasks run.
  void WaitForLongWork(int count) {
    const std::string running = "Threads für lange Arbeit beschäftigt: " + std::to_string(count);
    for (int i = 0; i < 500; ++i) {
      if (app_->Handle({"GET", "/health", "", "", ""}).body.find(running) != std::string::npos) {
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
    ADD_FAILURE() << "no long work runs";
  }

  static bool Answered(std::future<Response>& answer, std::chrono::milliseconds within = 5s) {
    return answer.wait_for(within) == std::future_status::ready;
  }

  Gate gate_;
  bool opened_ = false;
  std::unique_ptr<Application> app_;
};

TEST_F(LanesTest, FirstVisitsAndShortClicksPostedAsSubmitsNeverWaitBehindLongWork) {
  Start(/*workers=*/2, /*long_tasks_per_address=*/0);  // one thread for long work
  std::vector<std::future<Response>> generations;
  for (int i = 0; i < 3; ++i) generations.push_back(Click(Open(), "Generate", "submit"));
  // A short handler posted as a submit goes with the short clicks; what the browser calls it
  // changes nothing.
  auto quick = Click(Open(), "Quick", "submit");
  ASSERT_TRUE(Answered(quick));
  EXPECT_THAT(quick.get().body, HasSubstr(">quick</div>"));
  auto visit = FirstVisit();
  ASSERT_TRUE(Answered(visit));
  EXPECT_EQ(visit.get().status, 200);
  for (auto& generation : generations) EXPECT_FALSE(Answered(generation, 0ms));
  OpenGate();
  for (auto& generation : generations) {
    ASSERT_TRUE(Answered(generation));
    EXPECT_THAT(generation.get().body, HasSubstr(">generated ("));
  }
}

TEST_F(LanesTest, AClickCalledAsyncStillRunsItsLongHandlerAsLongWork) {
  Start(/*workers=*/2, /*long_tasks_per_address=*/1);
  auto first = Click(Open(), "Generate", "async");
  // The address's one long task is taken, whatever the first click called itself.
  auto second = Click(Open(), "Generate", "async");
  ASSERT_TRUE(Answered(second));
  EXPECT_THAT(second.get().body, HasSubstr("Von Ihrer Adresse aus laufen bereits"));
  OpenGate();
  ASSERT_TRUE(Answered(first));
}

TEST_F(LanesTest, LongWorkBeyondTheAddressesShareIsTurnedAwayWithAGermanAlert) {
  Start(/*workers=*/4, /*long_tasks_per_address=*/2);
  auto first = Click(Open(), "Generate", "submit");
  auto second = Click(Open(), "Generate", "submit");
  auto refused = Click(Open(), "Generate", "submit");
  auto elsewhere = Click(Open("198.51.100.1"), "Generate", "submit", "198.51.100.1");
  ASSERT_TRUE(Answered(refused));
  const Response answer = refused.get();
  EXPECT_EQ(answer.status, 200);
  EXPECT_THAT(answer.body, HasSubstr("<div class=\"kw-alert\" hidden>Von Ihrer Adresse aus "
                                     "laufen bereits so viele Berechnungen"));
  EXPECT_THAT(answer.body, Not(HasSubstr(">generated (")));
  EXPECT_FALSE(Answered(elsewhere, 0ms)) << "another address has its own share";
  OpenGate();
  for (auto* done : {&first, &second, &elsewhere}) ASSERT_TRUE(Answered(*done));
  // Once the work is done, the address has its share back.
  auto again = Click(Open(), "Generate", "submit");
  ASSERT_TRUE(Answered(again));
  EXPECT_THAT(again.get().body, HasSubstr(">generated ("));
}

TEST_F(LanesTest, ASecondLongClickOfASessionTakesThePlaceOfTheOneWaiting) {
  Start(/*workers=*/2, /*long_tasks_per_address=*/0);
  const std::string session = Open();
  auto running = Click(session, "Generate", "submit");
  WaitForLongWork(1);
  auto waiting = Click(session, "Generate", "submit");
  auto latest = Click(session, "Generate", "submit");
  ASSERT_TRUE(Answered(waiting));
  EXPECT_EQ(waiting.get().status, 204);
  EXPECT_FALSE(Answered(latest, 0ms));
  OpenGate();
  for (auto* done : {&running, &latest}) {
    ASSERT_TRUE(Answered(*done));
    EXPECT_THAT(done->get().body, HasSubstr(">generated ("));
  }
}

TEST_F(LanesTest, ASessionWhoseClickWaitsForAWorkerIsNeverEvicted) {
  Start(/*workers=*/1, /*long_tasks_per_address=*/0, /*max_sessions=*/2);
  const std::string waiting = Open();
  const GateOpener opener{*this};
  auto blocking = Click(Open(), "Block", "async");  // takes the one worker
  auto click = Click(waiting, "Quick", "async");    // waits for it
  ASSERT_FALSE(Answered(click, 50ms));
  // At the ceiling, with both sessions busy, a new visitor is turned away rather than
  // taking the place of a session whose click is on its way.
  Request visit{"GET", "/App/", "", "", ""};
  EXPECT_EQ(app_->Handle(visit).status, 503);
  OpenGate();
  ASSERT_TRUE(Answered(click));
  const Response answer = click.get();
  EXPECT_THAT(answer.body, HasSubstr("quick"));
  for (const auto& [name, value] : answer.headers) EXPECT_NE(name, "HX-Refresh");
  ASSERT_TRUE(Answered(blocking));
}

TEST_F(LanesTest, AQuickClickOfAnIdleSessionIsAnsweredInPlaceAndAShortOneOnAWorker) {
  Start(/*workers=*/1, /*long_tasks_per_address=*/0);
  const GateOpener opener{*this};
  auto blocking = Click(Open(), "Block", "async");  // takes the one worker
  const std::string session = Open();
  // Answered before Click returns: on the thread that handed it in, with no worker free.
  auto step = Click(session, "Step", "async");
  ASSERT_TRUE(Answered(step, 0ms));
  EXPECT_THAT(step.get().body, HasSubstr("stepped"));
  auto click = Click(session, "Quick", "async");
  EXPECT_FALSE(Answered(click, 50ms));
  OpenGate();
  ASSERT_TRUE(Answered(click));
  ASSERT_TRUE(Answered(blocking));
}

TEST_F(LanesTest, APictureAlreadyDrawnIsSentInPlaceAndOneToDrawWaitsForAWorker) {
  Start(/*workers=*/1, /*long_tasks_per_address=*/0);
  const GateOpener opener{*this};
  auto blocking = Click(Open(), "Block", "async");  // takes the one worker
  const std::string session = Open();
  auto drawn = Get(session, "/App/image/Picture1/chart/w1.png");
  ASSERT_TRUE(Answered(drawn, 0ms));
  EXPECT_EQ(drawn.get().body, "png");
  auto unknown = Get(session, "/App/image/Picture1/other/w1.png");
  ASSERT_TRUE(Answered(unknown, 0ms));
  EXPECT_EQ(unknown.get().status, 404);
  auto to_draw = Get(session, "/App/image/Picture1/chart/w2.png");
  EXPECT_FALSE(Answered(to_draw, 50ms));
  OpenGate();
  ASSERT_TRUE(Answered(to_draw));
  EXPECT_EQ(to_draw.get().body, "png");
  ASSERT_TRUE(Answered(blocking));
}

TEST_F(LanesTest, HealthAnswersWithTheSessionsAndTheWorkersWhileTheyServe) {
  Start(/*workers=*/2, /*long_tasks_per_address=*/0);
  Open();
  auto generation = Click(Open(), "Generate", "submit");
  Response health;
  app_->HandleAsync({"GET", "/health", "", "", ""}, [&](Response r) { health = r; });
  EXPECT_EQ(health.status, 200);
  EXPECT_THAT(health.body, HasSubstr("bereit\n"));
  EXPECT_THAT(health.body, HasSubstr("Sitzungen: 2\n"));
  EXPECT_THAT(health.body, HasSubstr("Arbeitsthreads beschäftigt: 0 von 2\n"));
  OpenGate();
  ASSERT_TRUE(Answered(generation));
}

}  // namespace
}  // namespace web
