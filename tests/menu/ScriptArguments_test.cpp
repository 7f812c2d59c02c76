/*
 * Checks the two readers that turn a handler's text argument into numbers: ReadInts takes one or
 * two whole numbers, ReadIntAndFlag a number and an optional true or false. Text that does not fit
 * as a whole gives an empty result.
 */
#include "menu/ScriptArguments.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace gz::test {
namespace {

class ScriptArgumentsTest : public SceneFixture {};

TEST_F(ScriptArgumentsTest, OneOrTwoWholeNumbersAndNothingElse) {
  struct Case {
    const char* text;
    bool read;
    int first;
    std::optional<int> second;
  };
  // Extra blanks are accepted, leftovers are not: "1.5" and "1 2x" fail although they begin with a
  // number, and 99999999999 fails because it does not fit an int.
  for (const Case& c :
       {Case{"1", true, 1, {}}, Case{" 1  2 ", true, 1, 2}, Case{"-3 0", true, -3, 0}, Case{"", false, 0, {}},
        Case{"one", false, 0, {}}, Case{"1 2 3", false, 0, {}}, Case{"1 two", false, 0, {}},
        Case{"1.5", false, 0, {}}, Case{"1 2x", false, 0, {}}, Case{"99999999999", false, 0, {}}}) {
    const auto read = menu::ReadInts(c.text, "Op");
    ASSERT_EQ(read.has_value(), c.read) << c.text;
    if (!read) continue;
    EXPECT_EQ(read->first, c.first) << c.text;
    EXPECT_EQ(read->second, c.second) << c.text;
  }
  EXPECT_TRUE(Logged("Op \"1 two\": expected \"NUMBER [NUMBER]\""));
}

TEST_F(ScriptArgumentsTest, ANumberAndOptionallyTrueOrFalse) {
  struct Case {
    const char* text;
    bool read;
    std::optional<bool> flag;
  };
  // An absent flag stays empty and is not read as false. Only the two words count, so "3 1" is
  // refused.
  for (const Case& c : {Case{"3", true, {}}, Case{"3 true", true, true}, Case{"3 false", true, false},
                        Case{"3 yes", false, {}}, Case{"3 1", false, {}}, Case{"true", false, {}},
                        Case{"3 true x", false, {}}}) {
    const auto read = menu::ReadIntAndFlag(c.text, "Op");
    ASSERT_EQ(read.has_value(), c.read) << c.text;
    if (!read) continue;
    EXPECT_EQ(read->first, 3) << c.text;
    EXPECT_EQ(read->flag, c.flag) << c.text;
  }
}

}  // namespace
}  // namespace gz::test
