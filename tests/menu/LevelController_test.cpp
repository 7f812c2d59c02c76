/*
 * Opens the level page through the main menu and checks locks, marks, paging and the choice of a
 * level. A page has fifteen buttons, and levelTemp is the number of levels before the first one,
 * so a button's level is levelTemp plus its position counted from 1. The stored "level" is the
 * newest unlocked level, and "LevelTemp" gives the page to open on. Page turns the state of the
 * buttons into a string, so that one comparison covers the whole page.
 */
#include "menu/LevelController.h"

#include <gtest/gtest.h>

#include "support/MenuFixture.h"

namespace gz::test {
namespace {

class LevelControllerTest : public MenuFixture {
 protected:
  // The keys are stored before the menu loads and OnPlay is pressed, because the page that opens
  // is drawn from them.
  LevelController& OpenLevels(int level, int levelTemp = 0) {
    AfterFirstStart();
    SetInt("level", level);
    SetInt("LevelTemp", levelTemp);
    MainMenuUI& m = LoadMenu();
    Press(m, &MainMenuUI::OnPlay);
    return Find<LevelController>();
  }
  // One letter per button: L locked, F finished, G glowing, O open (unlocked, not finished).
  static std::string Page(const LevelController& c) {
    std::string page;
    for (std::size_t k = 0; k < LevelController::kButtons; ++k) {
      const bool locked = c.locks[k]->activeSelf();
      const bool finished = c.finish_Game[k]->activeSelf();
      const bool glow = c.glowLevel[k]->activeSelf();
      // Lower case g is a glowing button that is also finished. A question mark stands for a
      // button both locked and finished, a mix that no expected page contains.
      page += glow ? (finished ? 'g' : 'G') : locked ? (finished ? '?' : 'L') : finished ? 'F' : 'O';
    }
    return page;
  }
};

TEST_F(LevelControllerTest, AFreshGameOpensLevelOneOnly) {
  LevelController& c = OpenLevels(1);
  EXPECT_EQ(Page(c), "GLLLLLLLLLLLLLL");
  EXPECT_EQ(c.text[0]->text, "1");
  EXPECT_EQ(c.text[14]->text, "15");
  EXPECT_FALSE(Active(c.leftButton));
  EXPECT_EQ(c.levelCount->text, "1");
}

TEST_F(LevelControllerTest, LevelSevenOnTheFirstPage) {
  LevelController& c = OpenLevels(7);
  EXPECT_EQ(Page(c), "FFFFFFGLLLLLLLL");
  EXPECT_EQ(c.levelGlower, 6);
}

// The glow marks the page's highest unlocked button, even a completed one; the newest level
// shows no finished mark.
TEST_F(LevelControllerTest, LevelTwentyAcrossTwoPages) {
  LevelController& c = OpenLevels(20);
  // Levels 1 to 15 are all below 20, so the last button is both finished and the highest unlocked
  // one.
  EXPECT_EQ(Page(c), "FFFFFFFFFFFFFFg");
  Press(c, &LevelController::OnRight);
  EXPECT_EQ(c.levelTemp, 15);
  EXPECT_EQ(c.text[0]->text, "16");
  EXPECT_EQ(Page(c), "FFFFGLLLLLLLLLL");
  EXPECT_TRUE(Active(c.leftButton));
  Press(c, &LevelController::OnRight);
  // This page starts at level 31, so nothing on it is unlocked and no button can glow.
  EXPECT_EQ(Page(c), "LLLLLLLLLLLLLLL");
  EXPECT_EQ(c.levelGlower, -1);
  Press(c, &LevelController::OnLeft);
  Press(c, &LevelController::OnLeft);
  EXPECT_EQ(c.levelTemp, 0);
  EXPECT_FALSE(Active(c.leftButton));
  EXPECT_EQ(Page(c), "FFFFFFFFFFFFFFg");
}

TEST_F(LevelControllerTest, PagingToThreeHundredAndBack) {
  LevelController& c = OpenLevels(1, 285);
  EXPECT_EQ(c.text[14]->text, "300");
  Press(c, &LevelController::OnRight);
  // 285 + 15 = 300 lies past the last page. The value still moves there, which hides the right
  // button and makes one press of left return to 285.
  EXPECT_EQ(c.levelTemp, 300);
  EXPECT_FALSE(Active(c.rightButton));
  EXPECT_EQ(c.text[14]->text, "300");  // the page is not redrawn
  Press(c, &LevelController::OnRight);
  EXPECT_EQ(c.levelTemp, 300);
  Press(c, &LevelController::OnLeft);
  EXPECT_EQ(c.levelTemp, 285);
  EXPECT_TRUE(Active(c.rightButton));
  EXPECT_EQ(c.text[0]->text, "286");
}

TEST_F(LevelControllerTest, ChoosingLevelSeventeenOpensItsMissionScreen) {
  LevelController& c = OpenLevels(20);
  Press(c, &LevelController::OnRight);
  // 15 + 6 = 21 is above the unlocked 20, so the press must neither store a level nor leave the
  // page.
  Press(c, &LevelController::OnLevel6);  // level 21: locked, only the click
  EXPECT_EQ(Int("LevelCount"), 0);
  EXPECT_TRUE(Active(c.levelMain));
  // 15 + 2 = 17 is unlocked, so its number goes to both the preference and the mission screen.
  Press(c, &LevelController::OnLevel2);
  EXPECT_EQ(Int("LevelCount"), 17);
  EXPECT_FALSE(Active(c.levelMain));
  EXPECT_TRUE(Active(c.missionPanel));
  EXPECT_EQ(c.missionControl->levelNumber, 17);
  EXPECT_EQ(c.missionControl->missionNumber->text, "LEVEL 17");
  EXPECT_FALSE(Active(Find<MainMenuUI>().MainPanel1));
}

TEST_F(LevelControllerTest, BackReturnsToTheStoredPageAndTheHomeScreen) {
  LevelController& c = OpenLevels(40, 30);
  Press(c, &LevelController::OnRight);
  EXPECT_EQ(c.levelTemp, 45);
  // Paging to 45 changed only the open page; going back takes the stored 30 again.
  Press(c, &LevelController::OnBackLevel);
  EXPECT_EQ(c.levelTemp, 30);
  EXPECT_FALSE(Active(c.levelMain));
  EXPECT_TRUE(Active(c.backMain));
  EXPECT_TRUE(Active(c.frontMain));
  EXPECT_TRUE(Active(c.bannerContainer));
}

struct PageCase {
  int stored, shown;
};
class WildPage : public LevelControllerTest, public ::testing::WithParamInterface<PageCase> {};

// A stored page start no rule writes shows the nearest real page and is not written back.
TEST_P(WildPage, ShowsTheNearestPage) {
  LevelController& c = OpenLevels(5, GetParam().stored);
  EXPECT_EQ(c.levelTemp, GetParam().shown);
  EXPECT_EQ(c.text[0]->text, std::to_string(GetParam().shown + 1));
  EXPECT_EQ(Int("LevelTemp"), GetParam().stored);
}

// Page starts are multiples of 15 from 0 to 285: 20 goes down to 15, negative values go to 0 and
// anything beyond the end goes to 285.
INSTANTIATE_TEST_SUITE_P(Stored, WildPage,
                         ::testing::Values(PageCase{-15, 0}, PageCase{20, 15}, PageCase{300, 285},
                                           PageCase{99999, 285}));

}  // namespace
}  // namespace gz::test
