/*
 * Feeds script text to ParseScript and checks the commands, notes and first error it hands back,
 * without running any of the commands. Lines that must parse go through One, which turns a single
 * line into its Command, and the tests then look at which slots of that Command were filled. Lines
 * that must not parse sit in a table with the line number and a piece of the reason expected. The
 * tests share no state, so they can run in any order.
 */
#include "app/script/Parser.h"

#include <gtest/gtest.h>

#include <string>

namespace gz::app::script {
namespace {

// Parses a script of one line and returns its only command. The checks here are EXPECT, since
// gtest's ASSERT macros work only in functions that return void. A line that fails to parse is
// therefore reported and the caller goes on.
Command One(const std::string& line) {
  const ParsedScript s = ParseScript(line);
  EXPECT_FALSE(s.error) << line << ": " << (s.error ? s.error->reason : "");
  EXPECT_EQ(s.commands.size(), 1u) << line;
  // Without the empty check a failed parse would index an empty vector. The default Command lets
  // the caller's own comparisons fail instead.
  return s.commands.empty() ? Command{} : s.commands[0];
}

// Each command fills only some of the slots of Command, so the checks name the slots a form uses.
// Where a slot is optional, its absence is checked too.
TEST(Parser, ReadsEachCommandsArguments) {
  Command c = One("expect int cash >= 200");
  EXPECT_EQ(c.Name(), "expect int");
  EXPECT_EQ(c.key, "cash");
  EXPECT_EQ(c.op, Op::Ge);
  // The number is compared exactly, which is sound because 200 has an exact floating-point form.
  EXPECT_EQ(c.number, 200.0);

  // The dot splits the target into className and member, and the quoted argument lands in value
  // without its quotes.
  c = One("call AdConfig.ShowNetworkRewardAd \"Spin\"");
  EXPECT_EQ(c.Name(), "call");
  EXPECT_EQ(c.path.className, "AdConfig");
  EXPECT_EQ(c.path.member, "ShowNetworkRewardAd");
  // An ASSERT, because the next line dereferences the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(c.value.has_value());
  EXPECT_EQ(std::get<std::string>(*c.value), "Spin");

  // Either verb reaches either kind of member: a script written from a list of buttons may call one.
  c = One("press AdConfig.ShowNetworkRewardAd \"Spin\"");
  EXPECT_EQ(c.path.member, "ShowNetworkRewardAd");
  EXPECT_EQ(std::get<std::string>(*c.value), "Spin");
  EXPECT_EQ(One("call GamePlay_Controller.OnPause").path.member, "OnPause");

  c = One("call AdConfig.LoadNetworkBannerAd 5");
  // The bare 5 is held as an int. std::get throws if the variant holds another type, so this line
  // checks the type as well as the number.
  EXPECT_EQ(std::get<int>(*c.value), 5);

  c = One("expect event game_end_1_tf ne4zzh");
  EXPECT_EQ(c.Name(), "expect event");
  EXPECT_EQ(c.key, "game_end_1_tf");
  EXPECT_TRUE(c.hasToken);
  EXPECT_EQ(c.token, "ne4zzh");
  // The dash takes the event name's place, so with nothing after it there is no token. The table
  // in the next test has the form with one, "expect no-event - abc".
  EXPECT_FALSE(One("expect no-event -").hasToken);

  c = One("clock 2026-03-01 08:30:00 -05:00");
  // The offset is signed minutes: -05:00 gives -(5 * 60) = -300.
  EXPECT_EQ(c.clock.utcOffsetMinutes, -300);
  // The local time stays as written: 08:30 is not shifted by the offset, which is kept beside it.
  EXPECT_EQ(c.clock.local, platform::os::DateTime::FromCivil(2026, 3, 1, 8, 30, 0));

  c = One("ads interstitial none");
  EXPECT_EQ(c.Name(), "ads interstitial");
  EXPECT_FALSE(c.flag);

  c = One("input \"Select Next Weapon\" down");
  // Quotes make a name with blanks one word, so "down" is still read as the state and sets flag.
  EXPECT_EQ(c.key, "Select Next Weapon");
  EXPECT_TRUE(c.flag);
}

// One line of every form the language has, as a script writes it, and the command it reads as.
TEST(Parser, EveryCommandOfTheLanguageReads) {
  // A script line and the Name() expected from it; the line doubles as the failure message.
  struct Case {
    const char* line;
    const char* name;
  };
  // Name() is one word for some commands and two where the second word picks the form, as in
  // "expect int" or "ads payout". Different arguments do not change it: both kill lines give
  // "kill". The table is kept by hand, so a new form is covered only once a row is added.
  for (const Case& c : {
           Case{"seed 7", "seed"},
           Case{"clock 2026-01-05 10:00:00 +01:00", "clock"},
           Case{"set int cash 5", "set int"},
           Case{"set float f 0.5", "set float"},
           Case{"set string s \"a b\"", "set string"},
           Case{"scene 1", "scene"},
           Case{"frames 2", "frames"},
           Case{"wait 1.5", "wait"},
           Case{"step 0.1", "step"},
           Case{"restart", "restart"},
           Case{"press GamePlay_Controller.OnPause", "press"},
           Case{"call AdConfig.ShowNetworkRewardAd \"Spin\"", "call"},
           Case{"ads rewarded ready", "ads rewarded"},
           Case{"ads interstitial none", "ads interstitial"},
           Case{"ads payout", "ads payout"},
           Case{"ads fail", "ads fail"},
           Case{"ads closed", "ads closed"},
           Case{"network off", "network"},
           Case{"kill 2", "kill"},
           Case{"kill EnemyDamage3", "kill"},
           Case{"headshot 1", "headshot"},
           Case{"player hp 40", "player hp"},
           Case{"player notarget on", "player notarget"},
           Case{"player god off", "player god"},
           Case{"enter LootBox1", "enter"},
           Case{"leave LootBox1", "leave"},
           Case{"enter Trigger1 by EnemyDamage1", "enter"},
           Case{"leave Trigger1 by \"Crate (Clone)\"", "leave"},
           Case{"touch PickUpReward1", "touch"},
           Case{"input Fire down", "input"},
           Case{"move -1 0.5", "move"},
           Case{"look 12.5 -3", "look"},
           Case{"random next 0.5", "random next"},
           Case{"set field GamePlay_Controller.totalEnemiesToKill 2", "set field"},
           Case{"place Player 1 2 3", "place"},
           Case{"place MainCamera 1 2 3 90 -10", "place"},
           Case{"expect int cash >= 200", "expect int"},
           Case{"expect float f < 1", "expect float"},
           Case{"expect string s == \"x\"", "expect string"},
           Case{"expect field GamePlay_Controller.allowUpdate == true", "expect field"},
           Case{"expect active GamePlay_Controller.winPanelFinal", "expect active"},
           Case{"expect inactive GamePlay_Controller.enemiesSpawn1[0]", "expect inactive"},
           Case{"expect text GamePlay_Controller.enemiesCount == \"0 / 7\"", "expect text"},
           Case{"expect fill GamePlay_Controller.healthBar > 0.5", "expect fill"},
           Case{"expect scene 0", "expect scene"},
           Case{"expect timescale == 1", "expect timescale"},
           Case{"expect event game_end_1", "expect event"},
           Case{"expect no-event - abc", "expect no-event"},
           Case{"expect events 0", "expect events"},
           Case{"events clear", "events clear"},
           Case{"expect log \"text\"", "expect log"},
           Case{"expect enabled GamePlay_Controller.playerMain", "expect enabled"},
           Case{"expect disabled GamePlay_Controller.playerMain", "expect disabled"},
           Case{"expect position Player 0 1 0", "expect position"},
           Case{"expect position Player 0 1 0 0.5", "expect position"},
           Case{"expect count EnemyDamage == 7", "expect count"},
           Case{"expect link \"https://example.com\"", "expect link"},
           Case{"expect no-link", "expect no-link"},
           Case{"expect volume == 0", "expect volume"},
           Case{"expect sound GamePlay_Controller.bgMusic", "expect sound"},
           Case{"expect no-sound GamePlay_Controller.bgMusic", "expect no-sound"},
           Case{"sounds clear", "sounds clear"},
           Case{"print cash", "print"},
           Case{"expect field GameOverScrn.missions[3].clear1 == 1", "expect field"},
           Case{"set field NavigatingArrow.angularVelocity 1 2 3", "set field"},
           Case{"expect animator dialogueBox dialogue == true", "expect animator"},
           Case{"expect played EnemyHealth1 Death", "expect played"},
       })
    EXPECT_EQ(One(c.line).Name(), c.name) << c.line;
  // The two forms of a command fill different slots.
  EXPECT_EQ(One("kill 2").count, 2);
  // A whole number after kill goes to count and a name goes to key.
  EXPECT_EQ(One("kill EnemyDamage3").key, "EnemyDamage3");
  const Command by = One("enter Trigger1 by EnemyDamage1");
  EXPECT_EQ(by.key, "Trigger1");
  EXPECT_EQ(by.body, "EnemyDamage1");
  // An empty body is how a command without "by" is told from one that names who enters.
  EXPECT_TRUE(One("enter Trigger1").body.empty());
  // Numbers keep the order they were written in, and a leading minus belongs to its number. Place
  // reads with three numbers or with five; the error table refuses a sixth.
  EXPECT_EQ(One("place MainCamera 1 2 3 90 -10").numbers, (std::vector<double>{1, 2, 3, 90, -10}));
  EXPECT_EQ(One("move -1 0.5").numbers, (std::vector<double>{-1, 0.5}));
}

TEST(Parser, PrintTellsMembersFromStoreKeys) {
  // A key leaves the path empty; a member fills it.
  EXPECT_EQ(One("print cash").key, "cash");
  EXPECT_EQ(One("print a.b").key, "a.b");  // not a bound class: a key with a dot
  EXPECT_EQ(One("print \"AdConfig.currentType\"").key, "AdConfig.currentType");
  // Quotes force a store key, even when the text would name a bound member. The same text without
  // quotes, below, fills the path and leaves key empty.
  EXPECT_TRUE(One("print \"AdConfig.currentType\"").path.className.empty());
  const Command c = One("print AdConfig.currentType");
  EXPECT_TRUE(c.key.empty());
  EXPECT_EQ(c.path.Text(), "AdConfig.currentType");
}

TEST(Parser, CountsLinesAndShowsCommandsWithoutBlanksOrComments) {
  // The script has four lines: a comment, a blank one, frames with extra blanks and a trailing
  // comment, and an expectation with escaped quotes. The first three end in \r\n, the last in \n.
  const ParsedScript s = ParseScript("# head\r\n\r\n  frames   2   # two\r\nexpect log \"a \\\"b\\\"\"\n");
  ASSERT_FALSE(s.error);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[0].source, "frames 2");
  EXPECT_EQ(s.commands[1].line, 4);
  EXPECT_EQ(s.commands[1].source, "expect log \"a \\\"b\\\"\"");
  // The key holds the unescaped text, while source above keeps the quotes and backslashes as
  // typed.
  EXPECT_EQ(s.commands[1].key, "a \"b\"");
  ASSERT_EQ(s.notes.size(), 1u) << "a comment after a command is not a note";
  EXPECT_EQ(s.notes[0].line, 1);
  // Only the # and the line ending are taken off; the blank after the # stays.
  EXPECT_EQ(s.notes[0].text, " head");
}

TEST(Parser, RecordMembersAndVectorsReadAsPathsAndNumbers) {
  Command c = One("expect field GameOverScrn.missions[3].instructions[1] == \"x\"");
  EXPECT_EQ(c.path.className, "GameOverScrn");
  // via holds the steps between the class and the last member, here missions[3] alone. The last
  // step, instructions[1], goes to member and index.
  ASSERT_EQ(c.path.via.size(), 1u);
  EXPECT_EQ(c.path.via[0].member, "missions");
  EXPECT_EQ(c.path.via[0].index, 3u);
  EXPECT_EQ(c.path.member, "instructions");
  EXPECT_EQ(c.path.index, 1u);
  EXPECT_EQ(c.path.Text(), "GameOverScrn.missions[3].instructions[1]");
  // Records inside records, down to one of their numbers.
  c = One("print PlayerWeapons.allWeapons.weapons.rifleWeapons[2].damage");
  // The three steps are allWeapons, weapons and rifleWeapons[2]; damage is the member itself.
  EXPECT_EQ(c.path.via.size(), 3u);
  EXPECT_EQ(c.path.member, "damage");
  // A member without brackets leaves index unset, which is different from index 0.
  EXPECT_FALSE(c.path.index);

  c = One("expect field NavigatingArrow.angularVelocity != 1 -2.5 3");
  // A vector comparison puts its right side in numbers and leaves value unset.
  EXPECT_FALSE(c.value);
  EXPECT_EQ(c.op, Op::Ne);
  EXPECT_EQ(c.numbers, (std::vector<double>{1, -2.5, 3}));

  c = One("expect animator dialogueBox \"dialogue\" != false");
  EXPECT_EQ(c.key, "dialogueBox");
  // Here value holds the animator parameter's name, not the right side of the comparison; that
  // goes to flag. "!= false" is kept as op Ne with flag false, not turned into "== true".
  EXPECT_EQ(std::get<std::string>(*c.value), "dialogue");
  EXPECT_EQ(c.op, Op::Ne);
  EXPECT_FALSE(c.flag);
  c = One("expect played EnemyHealth1 Death");
  EXPECT_EQ(c.key, "EnemyHealth1");
  EXPECT_EQ(std::get<std::string>(*c.value), "Death");
}

TEST(Parser, TheFirstBadLineIsReported) {
  struct Case {
    const char* script;
    // Counted from 1, with blank and comment lines included.
    int line;
    // A piece of the reason, not the whole text, so the rest of the wording can change without
    // breaking the row.
    const char* reason;
  };
  for (const Case& c :
       {Case{"frames 1\n\nfly", 3, "unknown command fly"},
        Case{"frames 1\nframes x\nfly", 2, "whole number"},
        Case{"expect field AdConfig.currentType == 1", 1, "compare with a quoted text"},
        Case{"expect field AdConfig.isLotteryAd == \"yes\"", 1, "compare with true or false"},
        Case{"call AdConfig.LoadNetworkBannerAd 2.5", 1, "takes one int argument"},
        Case{"call AdConfig.DestroyNetworkBannerAd 1", 1, "takes no argument"},
        Case{"call AdConfig.currentType", 1, "not a handler or operation"},
        Case{"call AdConfig.Nope", 1, "AdConfig has no bound member Nope"},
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
        Case{"expect field ShowLoadingAd.m_instance == 0", 1, "holds ref"},
        Case{"set weird x 1", 1, "expected set int|float|string|field, got set weird"},
        Case{"enter A by", 1, "expected a body name"},
        Case{"place P 1 2 3 4 5 6", 1, "unexpected 6"},
        Case{"expect position P 1 2", 1, "Z must be a number"},
        Case{"expect count P = 1", 1, "expected one of"},
        Case{"expect no-link \"x\"", 1, "unexpected x"},
        Case{"set field AdConfig.isLotteryAd 1", 1, "set it to true or false"},
        Case{"move 1.5 0", 1, "the stick's x must be a number from -1 to 1, got 1.5"},
        Case{"move 0", 1, "the stick's y must be a number"},
        Case{"look nan 0", 1, "the look to the right must be a number from -3600 to 3600, got nan"},
        Case{"look 0 -inf", 1, "the look up must be a number"},
        Case{"look 0 4000", 1, "got 4000"},
        Case{"step 0", 1, "the frame's length must be a number above 0 and at most 1000000000, got 0"},
        Case{"step -0.5", 1, "the frame's length must be a number above 0"},
        Case{"expect field GameOverScrn.missions.clear1 == 1", 1,
             "GameOverScrn.missions is an array (record[]): give an index"},
        Case{"expect field GameOverScrn.levelNumber[0].x == 1", 1, "holds int, not a record"},
        Case{"expect field GameOverScrn.missions[0].nope == 1", 1,
             "GameOverScrn.missions[0] has no bound member nope"},
        Case{"expect field GameOverScrn.missions[0] == 1", 1, "is a record: name one of its members"},
        Case{"expect field GameOverScrn.missions[0].clear1 == \"1\"", 1, "a number"},
        Case{"expect field Mission.clear1 == 1", 1, "Mission is a record, not a component"},
        Case{"press GameOverScrn.missions[0].clear1", 1, "is a field, not a handler"},
        Case{"expect field NavigatingArrow.angularVelocity == 1 2", 1, "give 3 numbers"},
        Case{"expect field NavigatingArrow.angularVelocity == 1 2 x", 1, "give 3 numbers, got x"},
        Case{"expect field NavigatingArrow.angularVelocity < 1 2 3", 1, "compare with == or !="},
        Case{"set field NavigatingArrow.angularVelocity 1 2 3 4", 1, "unexpected 4"},
        Case{"expect animator dialogueBox dialogue < true", 1, "only with == or !="},
        Case{"expect animator dialogueBox dialogue == 1", 1, "expected true or false"},
        Case{"expect played EnemyHealth1", 1, "expected a clip name"},
        Case{"# greyzone recording\nframes 1\nexpect scene 0\n\n", 3, "the recording is cut off here"},
        Case{"# greyzone recording\nframes 1\n# end of the recordi", 3, "cut off"}}) {
    const ParsedScript s = ParseScript(c.script);
    // An ASSERT, since the lines below dereference error. A script that wrongly parses ends the
    // whole test, so the rows after it are not tried.
    ASSERT_TRUE(s.error) << c.script;
    EXPECT_EQ(s.error->line, c.line) << c.script;
    EXPECT_NE(s.error->reason.find(c.reason), std::string::npos) << c.script << ": " << s.error->reason;
  }
}

}  // namespace
}  // namespace gz::app::script
