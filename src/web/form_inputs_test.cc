#include "web/form_inputs.h"

#include <gtest/gtest.h>

#include <string>

namespace web {
namespace {

TEST(FormInputs, FieldsAreDecodedAsFormsEncodeThem) {
  struct Case {
    const char* body;
    const char* name;
    std::optional<std::string_view> value;
  };
  const Case cases[] = {
      {"a=1&b=2", "b", "2"},
      {"a=x+y", "a", "x y"},
      {"a=%C3%A4%2B", "a", "ä+"},
      {"a=100%&b=%zz", "a", "100%"},  // a malformed escape stays as it is
      {"a=100%&b=%zz", "b", "%zz"},
      {"%5Fcontrol=X", "_control", "X"},  // names are decoded too
      {"box&a=1", "box", ""},             // a name without a value
      {"&&a=1&", "a", "1"},               // empty pairs are nothing
      {"a=1&a=2", "a", "1"},              // a repeated name keeps its first value
      {"a=1", "b", std::nullopt},
      {"", "a", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormInputs::Parse(c.body).Get(c.name), c.value) << c.body << " " << c.name;
  }
}

TEST(FormInputs, ManyFieldsAreAllFoundInTheOrderTheyCame) {
  std::string body;
  for (int i = 0; i < 300; ++i)
    body += "IWEdit" + std::to_string(i) + "=" + std::to_string(i) + "&";
  FormInputs inputs = FormInputs::Parse(body);
  // Set after parsing grows the table beyond what the body asked for.
  for (int i = 300; i < 400; ++i) inputs.Set("IWEdit" + std::to_string(i), std::to_string(i));
  for (int i = 0; i < 400; ++i) {
    EXPECT_EQ(inputs.Get("IWEdit" + std::to_string(i)), std::to_string(i));
  }
  EXPECT_FALSE(inputs.Has("IWEdit400"));
  const auto fields = inputs.fields();
  ASSERT_EQ(fields.size(), 400u);
  EXPECT_EQ(fields[0].first, "IWEdit0");
  EXPECT_EQ(fields[399].second, "399");
}

TEST(FormInputs, SetKeepsAndReplaceChangesWhatIsThere) {
  FormInputs inputs = FormInputs::Parse("a=1");
  inputs.Set("a", "2");
  inputs.Set("b", "3");
  EXPECT_EQ(inputs.Get("a"), "1");
  inputs.Replace("a", "4");
  inputs.Replace("c", "5");
  EXPECT_EQ(inputs.Get("a"), "4");
  EXPECT_EQ(inputs.Get("b"), "3");
  EXPECT_EQ(inputs.Get("c"), "5");
  // Values stay whole while the kept text grows under them.
  FormInputs copy = inputs;
  for (int i = 0; i < 100; ++i) copy.Set(std::string(50, 'x') + std::to_string(i), "y");
  EXPECT_EQ(copy.Get("a"), "4");
  EXPECT_EQ(inputs.fields().size(), 3u);
}

}  // namespace
}  // namespace web
