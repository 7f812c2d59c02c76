/*
 * Checks the mission screen: the statement it shows for a level, the size drawn for higher levels,
 * the purchases of grenades and health kits, and the weapon models on display. The screen is
 * reached as a player would reach it, through the menu's play button and a level button, because
 * the mission is decided on that press. A purchase runs in three steps that share the "MissionBuy"
 * key: a buy handler opens the confirmation, OnPerYes takes the price, and OnCollect hands over
 * the item.
 */
#include "menu/MissionController.h"

#include <gtest/gtest.h>

#include "support/MenuFixture.h"

namespace gz::test {
namespace {

// Supplies the walk from the menu to a chosen level's mission screen, which the cases below start
// from.
class MissionControllerTest : public MenuFixture {
 protected:
  // The mission screen of `level`, chosen from the level selection.
  MissionController& Choose(int level) {
    // A first run leaves -1 under "pri", so preferences that have already been through one are not
    // prepared again.
    if (Int("pri") != -1) AfterFirstStart();
    // 300 lies above the highest level chosen here, 35, so no case asks for a level beyond the
    // stored progress.
    SetInt("level", 300);
    // Integer division gives the level just before the page's first one: level 25 gives 24 / 15 *
    // 15 = 15, level 30 still gives 15, and level 31 gives 30.
    SetInt("LevelTemp", (level - 1) / 15 * 15);
    MainMenuUI& m = LoadMenu();
    Press(m, &MainMenuUI::OnPlay);
    LevelController& levels = Find<LevelController>();
    // Taken from the page the screen really shows, so level 25 on page 15 is button 10. The result
    // must lie in 1-15, because it indexes the handler table below.
    const int button = level - levels.levelTemp;
    using Handler = void (LevelController::*)();
    constexpr Handler kButtons[] = {
        &LevelController::OnLevel1,  &LevelController::OnLevel2,  &LevelController::OnLevel3,
        &LevelController::OnLevel4,  &LevelController::OnLevel5,  &LevelController::OnLevel6,
        &LevelController::OnLevel7,  &LevelController::OnLevel8,  &LevelController::OnLevel9,
        &LevelController::OnLevel10, &LevelController::OnLevel11, &LevelController::OnLevel12,
        &LevelController::OnLevel13, &LevelController::OnLevel14, &LevelController::OnLevel15};
    Press(levels, kButtons[button - 1]);
    return *MissionController::m_Instance->Get();
  }
};

struct StatementCase {
  int level;
  const char* statement;
};
class Statements : public MissionControllerTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(Statements, TheFixedLevelsShowTheirMission) {
  MissionController& c = Choose(GetParam().level);
  EXPECT_EQ(c.missionStatement->text, GetParam().statement);
  EXPECT_EQ(c.missionNumber->text, "LEVEL " + std::to_string(GetParam().level));
  // The first ten levels have fixed missions, so choosing one must not draw a size. A missing key
  // proves that, where a stored 0 could also be a drawn value.
  EXPECT_FALSE(platform::engine::PlayerPrefs::HasKey("TotalMission"));
}

// Neighbouring levels share a text, so it cannot be worked out from the level number: 3 and 4 both
// show "3", and 8, 9 and 10 all show "6".
INSTANTIATE_TEST_SUITE_P(Levels, Statements,
                         ::testing::Values(StatementCase{1, "1"}, StatementCase{2, "2"},
                                           StatementCase{3, "3"}, StatementCase{4, "3"},
                                           StatementCase{5, "4"}, StatementCase{6, "4"},
                                           StatementCase{7, "5"}, StatementCase{8, "6"},
                                           StatementCase{9, "6"}, StatementCase{10, "6"}));

// A forced random value with the draw it must lead to. The bound is exclusive and grows by band: 5
// for levels 11-20, 6 for 21-30, 7 from 31. So 0.99 * 5 = 4.95 draws 4, and the screen then shows
// 4 + 4 = "8".
struct DrawCase {
  int level;
  double uniform;
  int draw;
  int bound;
};
class Draws : public MissionControllerTest, public ::testing::WithParamInterface<DrawCase> {};

// Levels above 10 draw the mission size once per choice; the screen shows the kill target.
TEST_P(Draws, LevelsAboveTenDrawTheirMissionSize) {
  // Queued before Choose because the draw happens inside it, on the press of the level button.
  engine.random().ForceNext(GetParam().uniform);
  MissionController& c = Choose(GetParam().level);
  EXPECT_EQ(Int("TotalMission"), GetParam().draw);
  EXPECT_EQ(c.totalEnemies, GetParam().draw);
  EXPECT_EQ(c.random, GetParam().bound);
  EXPECT_EQ(c.missionStatement->text, std::to_string(GetParam().draw + 4));
  Frames(2);
  EXPECT_EQ(Int("TotalMission"), GetParam().draw);  // the screen's own start draws nothing more
}

INSTANTIATE_TEST_SUITE_P(Levels, Draws,
                         ::testing::Values(DrawCase{12, 0.0, 0, 5}, DrawCase{12, 0.99, 4, 5},
                                           DrawCase{25, 0.99, 5, 6}, DrawCase{35, 0.0, 0, 7},
                                           DrawCase{35, 0.99, 6, 7},
                                           // Each band's edges: 11 and 20, 21 and 30, 31.
                                           DrawCase{11, 0.99, 4, 5}, DrawCase{20, 0.0, 0, 5},
                                           DrawCase{20, 0.99, 4, 5}, DrawCase{21, 0.0, 0, 6},
                                           DrawCase{21, 0.99, 5, 6}, DrawCase{30, 0.99, 5, 6},
                                           DrawCase{31, 0.99, 6, 7}));

TEST_F(MissionControllerTest, TheTutorialHintStaysUntilTheLevelsTutorialIsDone) {
  MissionController& c = Choose(3);
  EXPECT_TRUE(Active(c.missionTuto));
  SetInt("level3T", -1);
  // The hint is decided when a level is chosen, so the level has to be left and chosen again for
  // the new "level3T" to count.
  Press(c, &MissionController::OnBack);
  Press(Find<LevelController>(), &LevelController::OnLevel3);
  EXPECT_FALSE(Active(c.missionTuto));
}

// After "next" the page of the level selection turns to the one holding the level.
TEST_F(MissionControllerTest, ReturningToLevelSeventeenThroughNextTurnsThePage) {
  AfterFirstStart();
  SetInt("level", 17);
  // These keys describe a return from a finished level by "next". The page becomes (17 - 1) / 15 *
  // 15 = 15, and "InGame1" goes back to 0 so that the request is carried out once.
  SetInt("LevelCount", 17);
  SetInt("InGame", 1);
  SetInt("InGame1", 1);
  LoadMenu();
  Frames(1);
  EXPECT_EQ(Int("LevelTemp"), 15);
  EXPECT_EQ(Int("InGame1"), 0);
  MissionController& c = *MissionController::m_Instance->Get();
  EXPECT_EQ(c.missionNumber->text, "LEVEL 17");
  Press(c, &MissionController::OnBack);
  EXPECT_EQ(Find<LevelController>().levelTemp, 15);
}

TEST_F(MissionControllerTest, BuyingAGrenadeWithExactlyItsPrice) {
  SetInt("cash", 300);
  SetInt("gernade", 2);
  MissionController& c = Choose(4);
  Press(c, &MissionController::OnGernadeBuy);
  EXPECT_TRUE(Active(c.permissionPanel));
  // 1 marks a grenade as the pending purchase; the key reads 0 again once the item has been
  // collected.
  EXPECT_EQ(Int("MissionBuy"), 1);
  Press(c, &MissionController::OnPerYes);
  EXPECT_EQ(Int("cash"), 0);
  EXPECT_TRUE(Active(c.collectPanel));
  EXPECT_TRUE(Active(c.gernadeCollect));
  EXPECT_FALSE(Active(c.healthCollect));
  Press(c, &MissionController::OnCollect);
  EXPECT_EQ(Int("gernade"), 3);
  EXPECT_EQ(Int("MissionBuy"), 0);
  EXPECT_TRUE(Played(c.bonusSound));
  // The collect panel and its particles stay for a moment after the press and then close by
  // themselves.
  Seconds(1.3f);
  EXPECT_FALSE(Active(c.collectPanel));
  EXPECT_FALSE(Active(c.particle));
  EXPECT_EQ(c.gernadeCount->text, "3");
}

TEST_F(MissionControllerTest, AShortBalanceRefusesThePurchase) {
  // One short of each price: a grenade costs 300 cash, a health kit 30 gold.
  SetInt("cash", 299);
  SetInt("gold", 29);
  MissionController& c = Choose(4);
  Press(c, &MissionController::OnGernadeBuy);
  Press(c, &MissionController::OnHealthBuy);
  EXPECT_FALSE(Active(c.permissionPanel));
  EXPECT_EQ(Int("MissionBuy"), 0);
  // A confirmation after the balance went short meanwhile buys nothing either.
  SetInt("gold", 30);
  Press(c, &MissionController::OnHealthBuy);
  SetInt("gold", 10);
  Press(c, &MissionController::OnPerYes);
  EXPECT_EQ(Int("gold"), 10);
  EXPECT_EQ(Int("MissionBuy"), 0);
  EXPECT_FALSE(Active(c.collectPanel));
  // The refused confirmation has cleared the pending purchase, so a collect press has nothing to
  // hand out.
  Press(c, &MissionController::OnCollect);
  EXPECT_EQ(Int("health"), 0);
}

// After a rewarded ad the confirmation charges the normal price; a balance short of it stops at
// zero and the item still comes.
TEST_F(MissionControllerTest, APurchaseAfterARewardedAdChargesThePrice) {
  SetInt("cash", 1000);
  SetInt("gold", 40);
  MissionController& c = Choose(4);
  Press(c, &MissionController::OnGernadeFree);
  EXPECT_TRUE(Active(c.permissionPanel));
  Press(c, &MissionController::OnPerYes);
  EXPECT_EQ(Int("cash"), 700);
  Press(c, &MissionController::OnCollect);
  EXPECT_EQ(Int("gernade"), 1);
  Press(c, &MissionController::OnAidFree);
  Press(c, &MissionController::OnPerYes);
  Press(c, &MissionController::OnCollect);
  EXPECT_EQ(Int("gold"), 10);
  EXPECT_EQ(Int("health"), 1);
  // Only 10 gold is left for a price of 30. Because an ad stands behind this purchase, the balance
  // stops at 0 instead of reaching -20, and the kit is still given.
  Press(c, &MissionController::OnAidFree);
  Press(c, &MissionController::OnPerYes);
  Press(c, &MissionController::OnCollect);
  EXPECT_EQ(Int("gold"), 0);
  EXPECT_EQ(Int("health"), 2);
  // A bought kit with the same short balance is refused: the ad no longer stands behind it.
  SetInt("gold", 30);
  // The same shortfall as above, 10 gold against 30, reached through the buy button. The outcome
  // must depend on how the confirmation was opened, not on the balance alone.
  Press(c, &MissionController::OnHealthBuy);
  SetInt("gold", 10);
  Press(c, &MissionController::OnPerYes);
  Press(c, &MissionController::OnCollect);
  EXPECT_EQ(Int("gold"), 10);
  EXPECT_EQ(Int("health"), 2);
}

TEST_F(MissionControllerTest, TheLoadoutShowsTheEquippedWeaponsSlots) {
  AfterFirstStart();
  SetInt("PrimaryWeapon", 5);
  SetInt("SecondaryWeapon", 23);
  MissionController& c = Choose(2);
  // The models follow the stored weapon numbers from frame to frame, which is why a frame has to
  // run after a number changes.
  Frames(1);
  for (std::size_t i = 0; i < c.primaryWeapon.size(); ++i)
    EXPECT_EQ(c.primaryWeapon[i]->activeSelf(), i == 4) << i;
  // The secondary slots do not follow by subtracting 11 from the number: 23 lights index 8. The
  // primary ones start at 1, so 5 lights index 4.
  for (std::size_t i = 0; i < c.secondaryWeapon.size(); ++i)
    EXPECT_EQ(c.secondaryWeapon[i]->activeSelf(), i == 8) << i;
  SetInt("SecondaryWeapon", 99);  // no weapon: no model
  Frames(1);
  for (const auto& model : c.secondaryWeapon) EXPECT_FALSE(model->activeSelf());
}

}  // namespace
}  // namespace gz::test
