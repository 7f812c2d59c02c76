#include "story/TextArray.h"

#include <gtest/gtest.h>

#include "story/TextArray1.h"
#include "story/Typewriter.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using platform::ui::Text;

class TextArrayTest : public SceneFixture {
 protected:
  template <class C>
  C& Typewriter(std::string_view text = "") {
    engine::GameObject& g = Make("Tips");
    g.AddComponent<Text>().text = std::string(text);
    return g.AddComponent<C>();
  }
  // Frames until the first tick, 0.1 s after the start, has typed its first letter.
  void UntilFirstTick(const engine::Component& c, std::size_t firstLetter = 1) {
    // The size is in bytes, so a first letter of several bytes needs its own firstLetter.
    for (int i = 0; i < 20 && Shown(c).size() != firstLetter; ++i) Frames(1);
    ASSERT_NEAR(engine::Time::time(), 0.1f + 1.0f / 60.0f, 1.0f / 60.0f);
  }
  static const std::string& Shown(const engine::Component& c) { return c.GetComponent<Text>()->text; }
};

TEST_F(TextArrayTest, TheFirstTipIsTypedLetterByLetterInAboutFortyFrames) {
  auto& tips = Typewriter<TextArray>("old");
  Frames(1);
  EXPECT_EQ(tips.letterPause, -1.0f);
  UntilFirstTick(tips);
  EXPECT_EQ(Shown(tips), "U");  // the tick emptied the text and typed the first letter
  Frames(2);
  EXPECT_EQ(Shown(tips), "Up");
  // Letters come two frames apart: letter n shows 2(n - 1) frames after the first. These 37 frames
  // give 19 letters, and the 38th gives the 20th.
  Frames(35);
  EXPECT_EQ(Shown(tips).size(), 19u);
  Frames(1);
  EXPECT_EQ(Shown(tips), "Upgrade your Weapons");
  EXPECT_EQ(tips.i, 0);  // still typing: the index moves once the last letter's wait is over
  Frames(2);
  EXPECT_EQ(tips.i, 1);
  while (engine::Time::time() < 3.05f) Frames(1);
  EXPECT_EQ(Shown(tips), "Upgrade your Weapons");
  Seconds(0.1f);
  EXPECT_EQ(Shown(tips).substr(0, 1), "B");
}

TEST_F(TextArrayTest, TheFourTipsComeRoundAgain) {
  auto& tips = Typewriter<TextArray>();
  for (const char* tip : {"Upgrade your Weapons", "Buy new weapons", "Spin every 12 hour", "Get Daily Bonus",
                          "Upgrade your Weapons"}) {
    Seconds(3.0f);
    EXPECT_EQ(Shown(tips), tip);
  }
}

TEST_F(TextArrayTest, AnInactiveTickEmptiesTheTextAndTypesNothing) {
  auto& tips = Typewriter<TextArray>();
  Seconds(3.0f);
  tips.gameObject().SetActive(false);
  // The tick at 3.1 s still comes while the object is inactive. It leaves i at 1, so the tick at
  // 6.1 s types that same tip.
  Seconds(3.0f);
  EXPECT_EQ(Shown(tips), "");
  EXPECT_EQ(tips.i, 1);
  tips.gameObject().SetActive(true);
  Seconds(3.0f);
  EXPECT_EQ(Shown(tips), "Buy new weapons");
}

TEST_F(TextArrayTest, AnIndexOutsideTheTipsKeepsTheLastMessage) {
  auto& tips = Typewriter<TextArray>();
  Seconds(3.0f);
  tips.i = 9;
  Seconds(3.0f);
  EXPECT_EQ(Shown(tips), "Upgrade your Weapons");
}

TEST_F(TextArrayTest, TextArray1RetypesItsOwnTextOnce) {
  auto& loading = Typewriter<TextArray1>("Loading");
  Frames(1);
  UntilFirstTick(loading);
  EXPECT_EQ(Shown(loading), "L");
  EXPECT_EQ(loading.message, "Loading");
  Seconds(1.0f);
  EXPECT_EQ(Shown(loading), "Loading");
  Seconds(5.0f);
  EXPECT_EQ(Shown(loading), "Loading");
}

TEST_F(TextArrayTest, ALetterIsAWholeCharacter) {
  auto& text = Typewriter<TextArray1>("caf\xC3\xA9!");
  Frames(1);
  UntilFirstTick(text);
  Frames(6);
  EXPECT_EQ(Shown(text), "caf\xC3\xA9");
  EXPECT_EQ(gz::Typewriter::CharacterLength("\xC3"), 1u);  // cut short
  EXPECT_EQ(gz::Typewriter::CharacterLength("\xE2\x82\xAC"), 3u);
  EXPECT_EQ(gz::Typewriter::CharacterLength("\xC3x"), 1u);  // not a continuation
}

// The typing goes on while its text is gone (a destroyed label) and stops after the last letter;
// what it types is its own copy.
TEST_F(TextArrayTest, ATypewriterTypesWholeLettersOfItsOwnCopyAndStopsAfterTheLast) {
  std::string message =
      "a\xE2\x82\xAC"
      "b";
  gz::Typewriter typing(message);
  message = "changed";
  Text& shown = Make("Label").AddComponent<Text>();
  EXPECT_TRUE(typing.TypeNext(&shown));
  EXPECT_TRUE(typing.TypeNext(nullptr));  // gone: nothing typed, the letter passes
  EXPECT_EQ(shown.text, "a");
  EXPECT_TRUE(typing.TypeNext(&shown));
  EXPECT_EQ(shown.text, "ab");
  EXPECT_FALSE(typing.TypeNext(&shown));
  EXPECT_FALSE(gz::Typewriter("").TypeNext(&shown));
  EXPECT_EQ(shown.text, "ab");
}

}  // namespace
}  // namespace gz::test
