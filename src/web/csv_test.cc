/*
 * Checks that plain and empty fields pass unchanged while fields holding ';', quotes or a line
 * break are enclosed.
 */
#include "web/csv.h"

#include <gtest/gtest.h>

#include <vector>

namespace web {
namespace {

TEST(Csv, OnlyFieldsThatNeedItAreQuoted) {
  const std::vector<std::string> fields = {"1", "", "a;b", "sagt \"ja\"", "zwei\nZeilen"};
  EXPECT_EQ(CsvLine(fields), "1;;\"a;b\";\"sagt \"\"ja\"\"\";\"zwei\nZeilen\"\r\n");
}

}  // namespace
}  // namespace web
