#include "app/script/Parser.h"

#include <gtest/gtest.h>

#include <string>

namespace gz::app::script {
namespace {

Command One(const std::string& line) {
  const ParsedScript s = ParseScript(line);
  EXPECT_FALSE(s.error) << line << ": " << (s.error ? s.error->reason : "");
  EXPECT_EQ(s.commands.size(), 1u) << line;
  return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(Parser, ReadsEachCommandsArguments) {
  Command c = One("expect int cash >= 200");
  EXPECT_EQ(c.Name(), "expect int");
  EXPECT_EQ(c.key, "cash");
  EXPECT_EQ(c.op, Op::Ge);
  EXPECT_EQ(c.number, 200.0);

  c = One("call AdConfig.ShowNetworkRewardAd \"Spin\"");
  EXPECT_EQ(c.Name(), "call");
  EXPECT_EQ(c.path.className, "AdConfig");
  EXPECT_EQ(c.path.member, "ShowNetworkRewardAd");
  ASSERT_TRUE(c.value.has_value());
  EXPECT_EQ(std::get<std::string>(*c.value), "Spin");

  c = One("call AdConfig.LoadNetworkBannerAd 5");
  EXPECT_EQ(std::get<int>(*c.value), 5);

  c = One("expect event game_end_1_tf ne4zzh");
  EXPECT_EQ(c.Name(), "expect event");
  EXPECT_EQ(c.key, "game_end_1_tf");
  EXPECT_TRUE(c.hasToken);
  EXPECT_EQ(c.token, "ne4zzh");
  EXPECT_FALSE(One("expect no-event -").hasToken);

  c = One("clock 2026-03-01 08:30:00 -05:00");
  EXPECT_EQ(c.clock.utcOffsetMinutes, -300);
  EXPECT_EQ(c.clock.local, platform::os::DateTime::FromCivil(2026, 3, 1, 8, 30, 0));

  c = One("ads interstitial none");
  EXPECT_EQ(c.Name(), "ads interstitial");
  EXPECT_FALSE(c.flag);

  c = One("input \"Select Next Weapon\" down");
  EXPECT_EQ(c.key, "Select Next Weapon");
  EXPECT_TRUE(c.flag);
}

TEST(Parser, PrintTellsMembersFromStoreKeys) {
  // A key leaves the path empty; a member fills it.
  EXPECT_EQ(One("print cash").key, "cash");
  EXPECT_EQ(One("print a.b").key, "a.b");  // not a bound class: a key with a dot
  EXPECT_EQ(One("print \"AdConfig.currentType\"").key, "AdConfig.currentType");
  EXPECT_TRUE(One("print \"AdConfig.currentType\"").path.className.empty());
  const Command c = One("print AdConfig.currentType");
  EXPECT_TRUE(c.key.empty());
  EXPECT_EQ(c.path.Text(), "AdConfig.currentType");
}

TEST(Parser, CountsLinesAndShowsCommandsWithoutBlanksOrComments) {
  const ParsedScript s = ParseScript("# head\r\n\r\n  frames   2   # two\r\nexpect log \"a \\\"b\\\"\"\n");
  ASSERT_FALSE(s.error);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[0].source, "frames 2");
  EXPECT_EQ(s.commands[1].line, 4);
  EXPECT_EQ(s.commands[1].source, "expect log \"a \\\"b\\\"\"");
  EXPECT_EQ(s.commands[1].key, "a \"b\"");
  ASSERT_EQ(s.notes.size(), 1u) << "a comment after a command is not a note";
  EXPECT_EQ(s.notes[0].line, 1);
  EXPECT_EQ(s.notes[0].text, " head");
}

TEST(Parser, TheFirstBadLineIsReported) {
  struct Case {
    const char* script;
    int line;
    const char* reason;
  };
  for (const Case& c : {Case{"frames 1\n\nfly", 3, "unknown command fly"},
                        Case{"frames 1\nframes x\nfly", 2, "whole number"},
                        Case{"expect field AdConfig.currentType == 1", 1, "compare with a quoted text"},
                        Case{"expect field AdConfig.isLotteryAd == \"yes\"", 1, "compare with true or false"},
                        Case{"call AdConfig.LoadNetworkBannerAd 2.5", 1, "takes one int argument"},
                        Case{"call AdConfig.DestroyNetworkBannerAd 1", 1, "takes no argument"},
                        Case{"call AdConfig.currentType", 1, "not a handler or operation"},
                        Case{"call AdConfig.Nope", 1, "AdConfig has no bound member Nope"},
                        Case{"press AdConfig.ShowNetworkRewardAd \"Spin\"", 1, "not a handler: use call"},
                        Case{"call GamePlay_Controller.OnPause", 1, "not an operation: use press"},
                        Case{"expect int cash == 2.5", 1, "the value must be a whole number, got 2.5"},
                        Case{"expect int cash == \"3\"", 1, "whole number"},
                        Case{"expect field AdConfig.currentType[0] == \"\"", 1, "is not an array"},
                        Case{"expect field AdConfig. == 1", 1, "expected Component.member"},
                        Case{"expect field AdConfig.x[-1] == 1", 1, "bad index"},
                        Case{"\"frames\" 1", 1, "unknown command \"frames\""},
                        Case{"set int cash 99999999999", 1, "whole number"},
                        Case{"seed -1", 1, "the seed"},
                        Case{"frames +-3", 1, "whole number"},
                        Case{"events", 1, "expected events clear"},
                        Case{"expect", 1, "unknown expectation"},
                        Case{"player fly on", 1, "expected player hp"},
                        Case{"network maybe", 1, "expected on or off"},
                        Case{"expect field ShowLoadingAd.m_instance == 0", 1, "holds ref"}}) {
    const ParsedScript s = ParseScript(c.script);
    ASSERT_TRUE(s.error) << c.script;
    EXPECT_EQ(s.error->line, c.line) << c.script;
    EXPECT_NE(s.error->reason.find(c.reason), std::string::npos) << c.script << ": " << s.error->reason;
  }
}

}  // namespace
}  // namespace gz::app::script
