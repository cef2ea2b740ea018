/*
 * Drives ApiRouter::Handle end to end over an in-memory draw file of three draws, checking status
 * codes, headers and JSON bodies against fixed expectations. Most tests share a fixture whose
 * router is built with Settings(0). Tests that need a rate limit or a different draw file build
 * their own source and router.
 */
#include "api/api_router.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rtl/day_count.h"

namespace api {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// Draw dates are stored as day counts in a double, as DrawRecord.Datum holds them.
double Day(int year, int month, int day) { return rtl::DayCountFromCivil({year, month, day}); }

// Spiel77 and Super6 are fixed, so only the date and the eight number bytes differ between draws;
// the expected JSON reads bytes seven and eight as zusatzzahl and superzahl.
DrawRecord Draw(double day, std::array<uint8_t, 8> numbers) {
  DrawRecord draw;
  draw.Datum = day;
  draw.Zahlen = numbers;
  draw.Spiel77 = {1, 2, 3, 4, 5, 6, 7};
  draw.Super6 = {6, 5, 4, 3, 2, 1};
  return draw;
}

// Three draws: one of the old rules with a Zusatzzahl, two of the new ones.
std::vector<DrawRecord> History() {
  // Per the expected answers, the 2013 draw shows zusatzzahl 7 and superzahl null; the two 2026
  // draws show zusatzzahl null and superzahl 3 and 7.
  return {Draw(Day(2013, 5, 1), {1, 2, 3, 4, 5, 6, 7, 255}),
          Draw(Day(2026, 8, 19), {40, 10, 20, 30, 45, 49, 0, 3}),
          Draw(Day(2026, 8, 22), {9, 8, 7, 6, 5, 4, 0, 7})};
}

// Fills only method, target and body; every other field keeps its default.
web::Request Request(std::string method, std::string target, std::string body = "") {
  web::Request request;
  request.method = std::move(method);
  request.target = std::move(target);
  request.body = std::move(body);
  return request;
}

// Only the rate is set; the budget, the proxies and the calendar stay at their defaults.
ApiSettings Settings(int requests_per_minute) {
  ApiSettings settings;
  settings.requests_per_minute = requests_per_minute;
  return settings;
}

// Returns the first header of that name, or "" when there is none, so an absent header compares as
// empty.
std::string Header(const web::Response& response, std::string_view name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return "";
}

// Get can send If-None-Match, and Post can send an Origin; Post always sets a host, and the checks
// that expect a 200 leave the origin empty.
class ApiRouterTest : public ::testing::Test {
 protected:
  web::Response Get(std::string target, std::string if_none_match = "") {
    web::Request request = Request("GET", std::move(target));
    request.if_none_match = std::move(if_none_match);
    return router_.Handle(request);
  }
  web::Response Post(std::string target, std::string body, std::string origin = "") {
    web::Request request = Request("POST", std::move(target), std::move(body));
    request.origin = std::move(origin);
    request.host = "localhost:81";
    return router_.Handle(request);
  }

  // Declared before router_, because the router keeps a reference to this source.
  MemoryDrawSource draws_{EncodeDrawFile(History())};
  ApiRouter router_{Settings(0), draws_};
};

// The newest draw's numbers come out sorted, [9,8,7,6,5,4] becoming [4,5,6,7,8,9]; its zusatzzahl
// byte 0 shows as null.
TEST_F(ApiRouterTest, LatestDrawIsShortLivedAndShowsWhatTheFileDoesNotHoldAsNull) {
  const web::Response response = Get("/api/v1/draws/latest");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.content_type, "application/json; charset=utf-8");
  EXPECT_EQ(Header(response, "Cache-Control"), "public, max-age=60");
  EXPECT_EQ(Header(response, "Access-Control-Allow-Origin"), "*");
  EXPECT_EQ(Json::parse(response.body),
            Json::parse(R"({"date":"2026-08-22","numbers":[4,5,6,7,8,9],"zusatzzahl":null,
                            "superzahl":7,"spiel77":"1234567","super6":"654321"})"));
}

// The second If-None-Match lists a weak tag first, so the real tag is found as the second list
// item after ", ".
TEST_F(ApiRouterTest, PastDrawIsImmutableAndAnswersItsTagWith304) {
  const web::Response first = Get("/api/v1/draws/2013-05-01");
  ASSERT_EQ(first.status, 200);
  EXPECT_THAT(Header(first, "Cache-Control"), HasSubstr("immutable"));
  const Json draw = Json::parse(first.body);
  EXPECT_EQ(draw["zusatzzahl"], 7);
  EXPECT_TRUE(draw["superzahl"].is_null());
  const std::string tag = Header(first, "ETag");
  ASSERT_FALSE(tag.empty());

  const web::Response again = Get("/api/v1/draws/2013-05-01", "W/\"x\", " + tag);
  EXPECT_EQ(again.status, 304);
  EXPECT_TRUE(again.body.empty());
  EXPECT_EQ(Header(again, "ETag"), tag);
}

// 2026-08-20 is a valid date without a draw (404), whereas 2026-02-30 is not a date at all (400);
// a GET of the POST-only check route is a 405; every error must be "no-store".
TEST_F(ApiRouterTest, BadRequestsGetGermanErrors) {
  struct Case {
    std::string target;
    int status;
    std::string text;
  };
  const Case cases[] = {
      {"/api/v1/draws/2026-08-20", 404, "Am 20.08.2026 gab es keine Ziehung."},
      {"/api/v1/draws/22.08.2026", 400, "Das Datum muss die Form JJJJ-MM-TT haben."},
      {"/api/v1/draws/2026-02-30", 400, "Das Datum muss die Form JJJJ-MM-TT haben."},
      {"/api/v1/draws?limit=0", 400, "limit: eine ganze Zahl von 1 bis 1000 erwartet."},
      {"/api/v1/draws?limit=1001", 400, "limit: eine ganze Zahl von 1 bis 1000 erwartet."},
      {"/api/v1/draws?from=gestern", 400, "from: ein Datum der Form JJJJ-MM-TT erwartet."},
      {"/api/v1/draws?from=2026-08-22&to=2026-08-01", 400, "from darf nicht nach to liegen."},
      {"/api/v1/ziehungen", 404, "Diese Adresse gibt es in der API nicht."},
      {"/api/v1/check", 405, "Methode nicht erlaubt."},
  };
  for (const Case& c : cases) {
    const web::Response response = Get(c.target);
    EXPECT_EQ(response.status, c.status) << c.target;
    EXPECT_EQ(Json::parse(response.body)["error"], c.text) << c.target;
    EXPECT_EQ(Header(response, "Cache-Control"), "no-store") << c.target;
  }
}

// With limit=2 from the newest, the first page holds 08-22 and 08-19; next sets to=2013-05-01, the
// date of the older draw that remains, and the last page has next null.
TEST_F(ApiRouterTest, DrawListRunsNewestFirstAndLinksTheNextPage) {
  const web::Response first = Get("/api/v1/draws?from=2013-01-01&limit=2");
  ASSERT_EQ(first.status, 200);
  const Json page = Json::parse(first.body);
  ASSERT_EQ(page["draws"].size(), 2u);
  EXPECT_EQ(page["draws"][0]["date"], "2026-08-22");
  EXPECT_EQ(page["draws"][1]["date"], "2026-08-19");
  EXPECT_EQ(page["next"], "/api/v1/draws?from=2013-01-01&to=2013-05-01&limit=2");
  EXPECT_EQ(Header(first, "Link"),
            "</api/v1/draws?from=2013-01-01&to=2013-05-01&limit=2>; rel=\"next\"");

  const Json last = Json::parse(Get(page["next"].get<std::string>()).body);
  ASSERT_EQ(last["draws"].size(), 1u);
  EXPECT_EQ(last["draws"][0]["date"], "2013-05-01");
  EXPECT_TRUE(last["next"].is_null());
}

// With from=2013-05-01 and to=2026-08-22, both ends are draw days and all three draws count; the
// sorted first tip hits 6 plus the Superzahl on 08-22.
TEST_F(ApiRouterTest, CheckCountsEachTipOverTheWindowWithBothEndsIncluded) {
  const web::Response response = Post(
      "/api/v1/check",
      R"({"tips":[[9,8,7,6,5,4],[1,2,3,4,5,7]],"superzahl":7,"from":"2013-05-01","to":"2026-08-22"})");
  ASSERT_EQ(response.status, 200) << response.body;
  EXPECT_EQ(Header(response, "Cache-Control"), "no-store");
  const Json answer = Json::parse(response.body);
  EXPECT_EQ(answer["draws"], 3);
  EXPECT_EQ(answer["draws_with_classes"], 2);
  const Json& jackpot = answer["tips"][0];
  EXPECT_EQ(jackpot["numbers"], Json::parse("[4,5,6,7,8,9]"));
  EXPECT_EQ(jackpot["results"]["6+SZ"], 1);
  EXPECT_EQ(jackpot["classes"]["1"], 1);
  EXPECT_EQ(jackpot["best"], Json::parse(R"({"date":"2026-08-22","result":"6+SZ"})"));
  // Five of the old draw's numbers and its Zusatzzahl.
  EXPECT_EQ(answer["tips"][1]["results"]["5+ZZ"], 1);

  // Only the 08-22 draw lies from 08-20 on; with no superzahl sent, the hit counts as "6", not
  // "6+SZ".
  const Json later =
      Json::parse(Post("/api/v1/check", R"({"tips":[[9,8,7,6,5,4]],"from":"2026-08-20"})").body);
  EXPECT_EQ(later["draws"], 1);
  EXPECT_EQ(later["tips"][0]["results"]["6"], 1) << "no Superzahl given: never hit";
}

// The cases follow the order of the checks in the check endpoint, each failing at a different one;
// `many` has 1001 tips, one more than allowed.
TEST_F(ApiRouterTest, CheckRefusesBadInputWithGermanTexts) {
  struct Case {
    std::string body;
    int status;
    std::string text;
  };
  std::string many = "{\"tips\":[";
  for (int i = 0; i < 1001; ++i) many += std::string(i ? "," : "") + "[1,2,3,4,5,6]";
  many += "]}";
  const Case cases[] = {
      {"{tips", 400, "Die Anfrage ist kein gültiges JSON."},
      {"[]", 400, "Erwartet wird ein Objekt mit der Liste \"tips\"."},
      {R"({"tips":[]})", 400, "Die Liste \"tips\" ist leer."},
      {R"({"tips":[[1,2,3,4,5]]})", 400,
       "Tipp 1: sechs verschiedene ganze Zahlen von 1 bis 49 erwartet."},
      {R"({"tips":[[1,2,3,4,5,6],[1,1,2,3,4,5]]})", 400,
       "Tipp 2: sechs verschiedene ganze Zahlen von 1 bis 49 erwartet."},
      {R"({"tips":[[0,2,3,4,5,50]]})", 400,
       "Tipp 1: sechs verschiedene ganze Zahlen von 1 bis 49 erwartet."},
      {R"({"tips":[[1.5,2,3,4,5,6]]})", 400,
       "Tipp 1: sechs verschiedene ganze Zahlen von 1 bis 49 erwartet."},
      {R"({"tips":[[1,2,3,4,5,6]],"superzahl":10})", 400,
       "superzahl: eine Ziffer von 0 bis 9 oder null erwartet."},
      {R"({"tips":[[1,2,3,4,5,6]],"to":"22.08.2026"})", 400,
       "to: ein Datum der Form JJJJ-MM-TT erwartet."},
      {many, 413, "Höchstens 1000 Tipps je Anfrage."},
  };
  for (const Case& c : cases) {
    const web::Response response = Post("/api/v1/check", c.body);
    EXPECT_EQ(response.status, c.status) << c.body.substr(0, 60);
    EXPECT_EQ(Json::parse(response.body)["error"], c.text) << c.body.substr(0, 60);
  }
}

// The origin differs from the host Post sets (localhost:81), so the POST is refused with a 403.
TEST_F(ApiRouterTest, CheckFromAnotherSiteIsRefused) {
  const web::Response response =
      Post("/api/v1/check", R"({"tips":[[1,2,3,4,5,6]]})", "https://elsewhere.example");
  EXPECT_EQ(response.status, 403);
  EXPECT_EQ(Json::parse(response.body)["error"],
            "Anfragen von fremden Seiten werden nicht angenommen.");
}

TEST(ApiRouter, AnAddressBeyondItsRateGets429) {
  const MemoryDrawSource draws(EncodeDrawFile(History()));
  ApiRouter router(Settings(2), draws);
  web::Request request = Request("GET", "/api/v1/draws/latest");
  request.peer_address = "192.0.2.1";
  EXPECT_EQ(router.Handle(request).status, 200);
  EXPECT_EQ(router.Handle(request).status, 200);
  const web::Response refused = router.Handle(request);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(Header(refused, "Retry-After"), "60");
  web::Request other = request;
  other.peer_address = "192.0.2.2";
  EXPECT_EQ(router.Handle(other).status, 200);
}

// The 503 names the missing file in its text.
TEST(ApiRouter, MissingDrawFileIsNamed) {
  const MemoryDrawSource draws = MemoryDrawSource::Missing();
  ApiRouter router(Settings(0), draws);
  const web::Response response = router.Handle(Request("GET", "/api/v1/draws/latest"));
  EXPECT_EQ(response.status, 503);
  EXPECT_EQ(Json::parse(response.body)["error"], "Datenbank nicht vorhanden:Zahlen08.dat");
}

// The out-of-range 60 shows as the trailing null among the sorted numbers; superzahl byte 12 and a
// Spiel77 digit of 10 show as null; the NaN-dated record is left out, so 2020-01-04 is the latest.
TEST(ApiRouter, DamagedRecordsShowUnknownFieldsAsNullAndBadDatesNotAtAll) {
  DrawRecord damaged = Draw(Day(2020, 1, 4), {3, 60, 1, 2, 4, 5, 49, 12});
  damaged.Spiel77[3] = 10;
  DrawRecord undated = Draw(std::numeric_limits<double>::quiet_NaN(), {1, 2, 3, 4, 5, 6, 0, 0});
  const MemoryDrawSource draws(EncodeDrawFile(std::vector{damaged, undated}));
  ApiRouter router(Settings(0), draws);
  const web::Response response = router.Handle(Request("GET", "/api/v1/draws/latest"));
  ASSERT_EQ(response.status, 200);
  EXPECT_EQ(Json::parse(response.body),
            Json::parse(R"({"date":"2020-01-04","numbers":[1,2,3,4,5,null],"zusatzzahl":49,
                            "superzahl":null,"spiel77":null,"super6":"654321"})"));
}

}  // namespace
}  // namespace api
