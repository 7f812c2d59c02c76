/*
 * Drives the main menu through its button handlers and checks what ends up in PlayerPrefs, which
 * panels are active, which sounds played and which events were sent. Typically a case prepares the
 * preferences, lets LoadMenu start the menu on them, then runs handlers with Press on the returned
 * object. Stored values outlive a LoadMenu, so loading twice stands for two starts of the game.
 * Cases that are not about a first run call AfterFirstStart before they set values of their own.
 */
#include "menu/MainMenuUI.h"

#include <gtest/gtest.h>

#include "platform/os/OsServices.h"
#include "support/MenuFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;

class MainMenuUITest : public MenuFixture {};

TEST_F(MainMenuUITest, FirstRunBlocksAreWrittenOnceAndNeverOverThePlayersValues) {
  // Nothing is stored yet, so this load has to write the defaults itself.
  LoadMenu();
  EXPECT_EQ(Int("spin"), 1);
  EXPECT_EQ(Int("level"), 1);
  EXPECT_EQ(Int("Sound"), 1);
  EXPECT_EQ(Int("Music"), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("FireMode"));
  EXPECT_TRUE(PlayerPrefs::HasKey("L2S3"));
  EXPECT_EQ(Int("PrimaryWeapon"), 1);
  EXPECT_EQ(Int("SecondaryWeapon"), 11);
  EXPECT_EQ(Int("rifle1"), 1);
  EXPECT_EQ(Int("shot1"), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("R11B"));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MouseSensitivity"), 0.6f);
  // A block of defaults leaves -1 under its guard key once written. The second load below relies
  // on these marks: without them it would put "level" back from 9 to 1.
  for (const char* guard : {"spinC", "pri", "sec", "MouseSens"}) EXPECT_EQ(Int(guard), -1) << guard;

  // The player moves on; a later start leaves every value alone.
  SetInt("level", 9);
  SetInt("Sound", 0);
  SetInt("PrimaryWeapon", 4);
  SetInt("SecondaryWeapon", 22);
  SetInt("R1D", 3);
  PlayerPrefs::SetFloat("MouseSensitivity", 0.1f);
  LoadMenu();
  EXPECT_EQ(Int("level"), 9);
  EXPECT_EQ(Int("Sound"), 0);
  EXPECT_EQ(Int("PrimaryWeapon"), 4);
  EXPECT_EQ(Int("SecondaryWeapon"), 22);
  EXPECT_EQ(Int("R1D"), 3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MouseSensitivity"), 0.1f);
}

TEST_F(MainMenuUITest, TheFirstStartShowsManualFireBecauseTheIndicatorsComeBeforeTheDefaults) {
  // "FireMode" has no value yet while the indicators are being set, so they show manual fire,
  // although the same load goes on to write the key. A changed value reaches the indicators with
  // the next load.
  MainMenuUI& m = LoadMenu();
  EXPECT_FALSE(Active(m.fireMode));
  EXPECT_TRUE(Active(m.fireMode1));
  SetInt("FireMode", 1);
  MainMenuUI& again = LoadMenu();
  EXPECT_TRUE(Active(again.fireMode));
  EXPECT_FALSE(Active(again.fireMode1));
}

TEST_F(MainMenuUITest, TheGiftIsOfferedAtEveryStartUntilCollectedAndReplacesTheBalances) {
  SetInt("cash", 5000);
  SetInt("gold", 900);
  SetInt("energy", 3);
  MainMenuUI& m = LoadMenu();
  EXPECT_TRUE(Active(m.startReward));
  // Loading again without collecting shows that merely seeing the gift does not use it up.
  MainMenuUI& again = LoadMenu();
  ASSERT_TRUE(Active(again.startReward));
  Press(again, &MainMenuUI::OnCollectOneTime);
  EXPECT_TRUE(Played(again.bonusSound));
  EXPECT_FALSE(Played(again.clickSound));
  EXPECT_FALSE(Active(again.startReward));
  EXPECT_EQ(Int("startReward"), -1);
  // The gift sets the balances and does not add to them: 5000 cash becomes 200 and 900 gold
  // becomes 20, while 3 energy rises to 80.
  EXPECT_EQ(Int("cash"), 200);
  EXPECT_EQ(Int("gold"), 20);
  EXPECT_EQ(Int("gernade"), 5);
  EXPECT_EQ(Int("health"), 10);
  EXPECT_EQ(Int("energy"), 80);
  EXPECT_EQ(again.cashCount->text, "200");
  EXPECT_FALSE(Active(LoadMenu().startReward));
}

// One gold balance and whether the confirmation opens for it. The two instances sit on the edge of
// the price: 15 is just enough, 14 is one short.
struct OfferCase {
  int gold;
  bool opens;
};
class EnergyOffer : public MainMenuUITest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(EnergyOffer, OpensWithFifteenGoldAndPaysFiftyEnergy) {
  AfterFirstStart();
  SetInt("gold", GetParam().gold);
  SetInt("energy", 10);
  MainMenuUI& m = LoadMenu();
  Press(m, &MainMenuUI::OnEnergy);  // any opener; the panel itself is scene content
  // Opened by hand so that the check at the end sees the panel really close; a panel that was
  // never open would pass it as well.
  m.energyPanel->SetActive(true);
  Press(m, &MainMenuUI::goldEnergy);
  ASSERT_EQ(Active(m.permissionPanel), GetParam().opens);
  // A refused offer ends here, since the steps below need an open confirmation.
  if (!GetParam().opens) {
    EXPECT_EQ(Int("gold"), GetParam().gold);
    return;
  }
  // Gold is charged on the confirmation, energy is paid only on collecting: 15 - 15 leaves 0 gold,
  // then 10 + 50 gives 60 energy.
  Press(m, &MainMenuUI::OnPerYes);
  EXPECT_EQ(Int("gold"), GetParam().gold - 15);
  EXPECT_FALSE(Active(m.permissionPanel));
  EXPECT_TRUE(Active(m.collectEnergy));
  Press(m, &MainMenuUI::OnCollect);
  EXPECT_EQ(Int("energy"), 60);
  EXPECT_TRUE(Active(m.particleGold));
  // The panels close a moment after the collect press, not with it, so time has to pass before
  // they are checked.
  Seconds(0.35f);
  EXPECT_FALSE(Active(m.energyPanel));
  EXPECT_FALSE(Active(m.particleGold));
  EXPECT_FALSE(Active(m.collectEnergy));
}

INSTANTIATE_TEST_SUITE_P(Gold, EnergyOffer, ::testing::Values(OfferCase{15, true}, OfferCase{14, false}));

TEST_F(MainMenuUITest, AConfirmationWithTheGoldSpentMeanwhileBuysNothing) {
  AfterFirstStart();
  SetInt("gold", 15);
  MainMenuUI& m = LoadMenu();
  Press(m, &MainMenuUI::goldEnergy);
  // The balance is checked a second time on the confirmation. Relying on the first check alone
  // would charge 15 from 10 and leave -5.
  SetInt("gold", 10);
  Press(m, &MainMenuUI::OnPerYes);
  EXPECT_EQ(Int("gold"), 10);
  EXPECT_FALSE(Active(m.permissionPanel));
  EXPECT_FALSE(Active(m.collectEnergy));
}

class SoundToggle : public MainMenuUITest, public ::testing::WithParamInterface<int> {};

// The toggle flags start as on at every start, whatever "Sound" holds.
TEST_P(SoundToggle, TheFirstPressTurnsSoundOff) {
  // A stored 0 is the telling case: a toggle that started from the stored value would switch the
  // sound on with the first press, whereas here it stores 0 again and the second press stores 1.
  AfterFirstStart();
  SetInt("Sound", GetParam());
  MainMenuUI& m = LoadMenu();
  Press(m, &MainMenuUI::OnSound);
  EXPECT_EQ(Int("Sound"), 0);
  EXPECT_EQ(platform::media::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(m.soundOffImage->activeSelf());
  EXPECT_FALSE(m.soundOnImage->activeSelf());
  Press(m, &MainMenuUI::OnSound);
  EXPECT_EQ(Int("Sound"), 1);
  EXPECT_EQ(platform::media::AudioListener::volume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundToggle, ::testing::Values(0, 1));

TEST_F(MainMenuUITest, MusicAndNotifyTogglesStoreTheirKeys) {
  AfterFirstStart();
  SetInt("Music", 1);
  MainMenuUI& m = LoadMenu();
  ASSERT_TRUE(Active(m.backGroundMusic));
  Press(m, &MainMenuUI::OnMusic);
  EXPECT_EQ(Int("Music"), 0);
  EXPECT_FALSE(Active(m.backGroundMusic));
  // Despite its name this handler switches the fire mode: it stores 0 and 1 under "FireMode", the
  // key the fire indicators are set from at the next start.
  Press(m, &MainMenuUI::OnNotify);
  EXPECT_EQ(Int("FireMode"), 0);
  Press(m, &MainMenuUI::OnNotify);
  EXPECT_EQ(Int("FireMode"), 1);
}

using LinkHandler = void (MainMenuUI::*)();
class Links : public MainMenuUITest, public ::testing::WithParamInterface<LinkHandler> {};

TEST_P(Links, OpenOnlyWithNetworkAndAreSilentWithout) {
  AfterFirstStart();
  MainMenuUI& m = LoadMenu();
  // Drops whatever loading the menu has played, so that the click checks below count the link
  // buttons alone.
  ClearSounds();
  engine.os().network.SetReachable(false);
  Press(m, GetParam());
  EXPECT_TRUE(engine.os().links.Opened().empty());
  EXPECT_FALSE(Played(m.clickSound));
  engine.os().network.SetReachable(true);
  Press(m, GetParam());
  // Exactly one link also proves that the press made without network was dropped and not kept for
  // later.
  EXPECT_EQ(engine.os().links.Opened().size(), 1u);
  EXPECT_TRUE(Played(m.clickSound));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Links,
                         ::testing::Values(&MainMenuUI::OnMoreGames, &MainMenuUI::OnPrivacy,
                                           &MainMenuUI::OnRateUs));

// The two equipped numbers before the swap button is pressed, and the two expected after it.
struct SwapCase {
  int primary, secondary;
  int primaryAfter, secondaryAfter;
};
class WeaponSwap : public MainMenuUITest, public ::testing::WithParamInterface<SwapCase> {};

// The swap knows the numbers 1-10 only and never stores a number no weapon has.
TEST_P(WeaponSwap, StoresOnlyNumbersItRecognises) {
  AfterFirstStart();
  SetInt("PrimaryWeapon", GetParam().primary);
  SetInt("SecondaryWeapon", GetParam().secondary);
  MainMenuUI& m = LoadMenu();
  Press(m, &MainMenuUI::mainChange);
  EXPECT_EQ(Int("PrimaryWeapon"), GetParam().primaryAfter);
  EXPECT_EQ(Int("SecondaryWeapon"), GetParam().secondaryAfter);
}

// Both numbers change or neither does. 2 and 5 trade places. 11 and 22 lie outside 1-10, and 9 and
// 0 belong to no weapon, so those pairs stay as they were.
INSTANTIATE_TEST_SUITE_P(Numbers, WeaponSwap,
                         ::testing::Values(SwapCase{1, 11, 1, 11}, SwapCase{2, 5, 5, 2}, SwapCase{9, 3, 9, 3},
                                           SwapCase{4, 0, 4, 0}, SwapCase{3, 22, 3, 22}));

TEST_F(MainMenuUITest, TheWeaponButtonsOpenTheShopOnTheOldNumberingsTab) {
  AfterFirstStart();
  SetInt("PrimaryWeapon", 7);
  MainMenuUI& m = LoadMenu();
  // Switched off first so that the active tab below can only come from the press.
  m.sniperP->SetActive(false);
  Press(m, &MainMenuUI::OnBuyWeaponP);  // 6-10: the sniper tab
  EXPECT_TRUE(Active(m.shopPanel));
  EXPECT_TRUE(m.sniperP->activeSelf());
  EXPECT_FALSE(m.asaultP->activeSelf());
  EXPECT_FALSE(Active(m.MainPanel1));
  EXPECT_FALSE(Active(m.MainScript));
  Press(m, &MainMenuUI::BackShop);
  // Leaving the sniper tab from the previous press in place makes a wrong switch visible: opening
  // the assault tab here would change both flags.
  Press(m, &MainMenuUI::OnBuyWeaponS);  // 11: the tabs stay as they are
  EXPECT_TRUE(m.sniperP->activeSelf());
  EXPECT_FALSE(m.asaultP->activeSelf());
}

TEST_F(MainMenuUITest, PanelsAndTheirEvents) {
  AfterFirstStart();
  MainMenuUI& m = LoadMenu();
  Press(m, &MainMenuUI::OnShop);
  EXPECT_TRUE(Active(m.shopPanel));
  EXPECT_FALSE(Active(m.bannerContainer));
  EXPECT_EQ(EventCount("show_shop"), 1);
  // The energy button opens the same shop, on its free money tab, and therefore counts as a second
  // "show_shop".
  Press(m, &MainMenuUI::OnEnergy);
  EXPECT_EQ(EventCount("show_shop"), 2);
  EXPECT_TRUE(Active(Find<WeaponController>().freeMoneyPanel));
  EXPECT_FALSE(Active(Find<WeaponController>().rifles));
  Press(m, &MainMenuUI::OnSetting);
  EXPECT_TRUE(Active(m.settingPanel));
  // The animator's "panel" flag means closing: it is false while the settings are open and becomes
  // true on the cross, with the object itself still active.
  EXPECT_FALSE(m.settingPanel->GetComponent<platform::media::Animator>()->GetBool("panel"));
  Press(m, &MainMenuUI::crossSetting);
  EXPECT_TRUE(Active(m.settingPanel));  // closing is the animation's business
  EXPECT_TRUE(m.settingPanel->GetComponent<platform::media::Animator>()->GetBool("panel"));
  Press(m, &MainMenuUI::OnEXitGame);
  EXPECT_TRUE(Active(m.quitPanel));
  Press(m, &MainMenuUI::OnNoQuit);
  EXPECT_FALSE(Active(m.quitPanel));
  // The shop hid the banner at the start of this case; declining to quit brings it back.
  EXPECT_TRUE(Active(m.bannerContainer));
  Press(m, &MainMenuUI::OnYesQuit);
  EXPECT_TRUE(engine.os().app.QuitRequested());
}

}  // namespace
}  // namespace gz::test
