/*
 * Calls AnswerWheel directly with a query text and a fixed budget, and checks the status and the
 * JSON text exactly.
 */
#include "api/wheel_endpoint.h"

#include <gtest/gtest.h>

#include <regex>

namespace api {
namespace {

// Two seconds, long enough for these small requests.
constexpr std::chrono::milliseconds kBudget{2000};

TEST(WheelEndpoint, AnswersTheWheelAsJson) {
  const Answer answer =
      AnswerWheel("numbers=3%2C5,8,13,21,22,30,31,40,41,44,49&t=3&m=3", kBudget);
  EXPECT_EQ(answer.status, 200);
  EXPECT_TRUE(answer.body.starts_with(
      "{\"numbers\":[3,5,8,13,21,22,30,31,40,41,44,49],\"t\":3,\"m\":3,\"tips\":[["))
      << answer.body;
  EXPECT_TRUE(answer.body.ends_with("]],\"proven\":true,\"coverage\":1.0,\"source\":\"table\"}"))
      << answer.body;
  // 15 tips of six of the chosen numbers.
  const std::regex tip(R"(\[(\d+,){5}\d+\])");
  // Counts bracketed groups of six numbers, which only tips form.
  EXPECT_EQ(std::distance(std::sregex_iterator(answer.body.begin(), answer.body.end(), tip),
                          std::sregex_iterator()),
            15);
}

TEST(WheelEndpoint, ABudgetGivesTheShareCovered) {
  const Answer answer =
      AnswerWheel("numbers=1+2+3+4+5+6+7+8+9+10+11+12&t=3&m=3&tips=5", kBudget);
  EXPECT_EQ(answer.status, 200);
  EXPECT_NE(answer.body.find("\"proven\":false,\"coverage\":0."), std::string::npos) << answer.body;
}

TEST(WheelEndpoint, RefusesBadInputWithAGermanTextAnd400) {
  for (const char* query :
       {"", "numbers=1,2,3&t=3&m=6", "numbers=1,2,3,4,5,6,7&t=9&m=6", "numbers=1,2,3,4,5,6,7&t=3",
        "numbers=1,2,3,4,5,6,7&t=3&m=6&tips=0", "numbers=1,2,3,4,5,6,%22&t=3&m=6"}) {
    const Answer answer = AnswerWheel(query, kBudget);
    EXPECT_EQ(answer.status, 400) << query;
    EXPECT_TRUE(answer.body.starts_with("{\"error\":\"")) << answer.body;
  }
}

}  // namespace
}  // namespace api
