/*
 * Runs the readers of script argument strings over accepted and refused texts. A refused text
 * gives an empty optional and logs a line with the operation's name, the text and the expected
 * form, so each loop compares has_value first and looks at the values only when there are some.
 */
#include "platform/engine/ScriptArguments.h"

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
    // Empty means the text held no second number, which the comparison keeps apart from a second
    // number of 0, as in "-3 0".
    std::optional<int> second;
  };
  for (const Case& c :
       {Case{"1", true, 1, {}}, Case{" 1  2 ", true, 1, 2}, Case{"-3 0", true, -3, 0}, Case{"", false, 0, {}},
        Case{"one", false, 0, {}}, Case{"1 2 3", false, 0, {}}, Case{"1 two", false, 0, {}},
        Case{"1.5", false, 0, {}}, Case{"1 2x", false, 0, {}}, Case{"99999999999", false, 0, {}}}) {
    // A number must fill its whole word, so "1.5" and "2x" are refused. So is 99999999999, which
    // is above the 2147483647 a 32-bit int can hold.
    const auto read = platform::engine::ReadInts(c.text, "Op");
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
  for (const Case& c : {Case{"3", true, {}}, Case{"3 true", true, true}, Case{"3 false", true, false},
                        Case{"3 yes", false, {}}, Case{"3 1", false, {}}, Case{"true", false, {}},
                        Case{"3 true x", false, {}}}) {
    // The flag has to be the word true or false; "3 1" is refused rather than read as true.
    const auto read = platform::engine::ReadIntAndFlag(c.text, "Op");
    ASSERT_EQ(read.has_value(), c.read) << c.text;
    if (!read) continue;
    EXPECT_EQ(read->first, 3) << c.text;
    EXPECT_EQ(read->flag, c.flag) << c.text;
  }
}

TEST_F(ScriptArgumentsTest, WordsAndNumbersInAFixedForm) {
  struct Case {
    const char* text;
    bool read;
  };
  for (const Case& c : {Case{"0 D 4 gold 324", true}, Case{" 0  Bu 5 cash -1 ", true},
                        Case{"0 D 4 gold", false}, Case{"0 D 4 gold 324 1", false},
                        Case{"x D 4 gold 324", false}, Case{"0 D four gold 324", false}, Case{"", false}}) {
    const auto read = platform::engine::ReadForm(c.text, "Op", "NUMBER TYPE NUMBER CURRENCY NUMBER");
    ASSERT_EQ(read.has_value(), c.read) << c.text;
  }
  const auto read = platform::engine::ReadForm("0 Bu 5 cash -1", "Op", "NUMBER TYPE NUMBER CURRENCY NUMBER");
  ASSERT_TRUE(read);
  // Results are indexed by word position: places marked NUMBER are read through number, the other
  // places through text.
  EXPECT_EQ((*read)[1].text, "Bu");
  EXPECT_EQ((*read)[2].number, 5);
  EXPECT_EQ((*read)[3].text, "cash");
  EXPECT_EQ((*read)[4].number, -1);
  EXPECT_TRUE(Logged("Op \"x D 4 gold 324\": expected \"NUMBER TYPE NUMBER CURRENCY NUMBER\""));
}

}  // namespace
}  // namespace gz::test
