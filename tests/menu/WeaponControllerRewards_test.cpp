/*
 * Checks the shop's watch-a-video offers and its weapon chests against a settable clock and the
 * stored preferences. Each test starts on the free-rewards tab, sets a count, a balance or the
 * time, then calls the shop's handlers directly. Results are read from PlayerPrefs, the timer
 * texts and the button materials. Countdowns run on simulated time, so the clock is set before the
 * call that starts one.
 */
#include <gtest/gtest.h>

#include "ads/AdConfig.h"
#include "menu/WeaponController.h"
#include "support/MenuFixture.h"

namespace gz::test {
namespace {
using platform::engine::PlayerPrefs;

class ShopRewardsTest : public MenuFixture {
 protected:
  // The menu must be loaded and the tab opened before the shop instance is fetched. A failed
  // assertion here keeps the test body from running with a null shop.
  void SetUp() override {
    AfterFirstStart();
    MainMenuUI& home = LoadMenu();
    home.OnEnergy();  // the shop on its free-rewards tab
    Frames(1);
    shop = WeaponController::m_Instance->Get();
    ASSERT_NE(shop, nullptr);
  }
  // Recognises a used-up offer by its shader name; a missing button or material counts as not
  // grey.
  static bool Grey(const platform::engine::Ref<platform::ui::Image>& button) {
    const auto* material = button.Get() ? button->material.Get() : nullptr;
    return material && material->shaderName == "MyShader/UIImageGrey";
  }
  void ClockTo(int hour, int minute, int second) {
    engine.os().clock.Set(platform::os::DateTime::FromCivil(2026, 1, 5, hour, minute, second), 0);
  }

  WeaponController* shop = nullptr;
};

TEST_F(ShopRewardsTest, AnUsedUpOfferGreysItsButtonAndCountsDownToMidnight) {
  EXPECT_EQ(shop->FreeCoinTime->text, "2/2 WATCH VIDEO");
  EXPECT_FALSE(Grey(shop->GetFreeCoinBtn));
  ClockTo(16, 55, 0);
  // This call alone takes the text from 2/2 to 0/2, with no video watched.
  shop->UpdateText(0, 0);
  EXPECT_EQ(shop->FreeCoinTime->text, "0/2 WATCH VIDEO");
  EXPECT_TRUE(Grey(shop->GetFreeCoinBtn));
  EXPECT_TRUE(shop->FreeCoinTimer->gameObject().activeSelf());
  EXPECT_GT(PlayerPrefs::GetFloat("EmptyTheCoinTime"), 0.0f);
  Seconds(1.05f);
  // At 16:55:00 midnight is 7:05:00 away; 1.05 s later 7:04:58.95 remain, shown without the
  // fraction.
  EXPECT_EQ(shop->FreeCoinTimer->text, "07:04:58");
}

TEST_F(ShopRewardsTest, AtMidnightTheCashCountdownRefreshesTheTabButLeavesTheCounts) {
  ClockTo(23, 59, 57);
  PlayerPrefs::SetInt("GetFreeCashTime", 1);
  PlayerPrefs::SetInt("GetFreeCoinTime", 0);
  shop->UpdateText(0, 0);
  // Type 2 is the cash offer: the payout takes its stored count from 1 to 0.
  shop->RewardAdCallback(2, true);
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCashTime"), 0);
  EXPECT_TRUE(Grey(shop->GetFreeCashBtn));
  // Midnight is 3 s away, so 3.5 s carries both countdowns past it.
  Seconds(3.5f);
  EXPECT_FALSE(shop->IsInvoking("CountDownCash"));
  EXPECT_FALSE(shop->IsInvoking("CountDownCoin"));
  EXPECT_FALSE(shop->FreeCashTimer->gameObject().activeSelf());
  EXPECT_FALSE(shop->FreeCoinTimer->gameObject().activeSelf());
  EXPECT_FALSE(Grey(shop->GetFreeCashBtn));
  EXPECT_FALSE(Grey(shop->GetFreeCoinBtn));
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCashTime"), 0) << "restored by the next start only";
}

// Unlike the coin and cash offers, a chest gets its count back at midnight, and its countdown goes
// on towards the next one.
TEST_F(ShopRewardsTest, ChestCountdownsRefreshAtMidnightAndKeepRunning) {
  ClockTo(23, 59, 58);
  shop->RewardAdCallback(3, true);
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeFresher"), 0);
  EXPECT_TRUE(Grey(shop->GetFreeFresherBtn));
  Seconds(2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeFresher"), 1);
  EXPECT_FALSE(Grey(shop->GetFreeFresherBtn));
  EXPECT_FALSE(shop->FresherTimer->gameObject().activeSelf());
  EXPECT_TRUE(shop->IsInvoking("CountDownFresher"));
  Seconds(1.0f);
  // 3.5 s after 23:59:58 it is 00:00:01.5, so just under 24 hours remain; the seconds are left out
  // of the comparison.
  EXPECT_EQ(shop->FresherTimer->text.substr(0, 5), "23:59");
}

TEST_F(ShopRewardsTest, ChestsGrantTheirWeaponAndResetItsUpgradesOwnedOrNot) {
  struct Case {
    void (*open)(WeaponController&);
    int gold, goldLeft, supplies, weapon;
    bool shotgun12;
  };
  // The paid rows hold exactly the price, 120 or 300, and end at 0. The free rows keep their gold,
  // and the free fresher chest also gives weapon 12.
  const Case cases[] = {
      {[](WeaponController& w) { w.FresherPackage(); }, 120, 0, 10, 2, false},
      {[](WeaponController& w) { w.LuxuryPackage(); }, 300, 0, 30, 5, false},
      {[](WeaponController& w) { w.FresherFree(); }, 0, 0, 10, 2, true},
      {[](WeaponController& w) { w.LuxuryFree(); }, 7, 7, 30, 5, false},
  };
  for (const Case& c : cases) {
    const std::string w = std::to_string(c.weapon);
    // The preferences carry over between cases: the third sets shot2 to 1, which would spoil the 0
    // expected in the fourth.
    for (const char* key : {"gernade", "health", "shot2"}) PlayerPrefs::SetInt(key, 0);
    PlayerPrefs::SetInt("gold", c.gold);
    PlayerPrefs::SetInt("rifle" + w, 1);
    // Levels start at 4 so that the zeros read later prove a reset.
    for (const char* stat : {"D", "B", "Bu", "R"}) PlayerPrefs::SetInt("R" + w + stat, 4);
    c.open(*shop);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), c.goldLeft) << w;
    EXPECT_EQ(PlayerPrefs::GetInt("gernade"), c.supplies) << w;
    EXPECT_EQ(PlayerPrefs::GetInt("health"), c.supplies) << w;
    EXPECT_EQ(PlayerPrefs::GetInt("rifle" + w), 1) << w;
    for (const char* stat : {"D", "B", "Bu", "R"})
      EXPECT_EQ(PlayerPrefs::GetInt("R" + w + stat), 0) << w << stat;
    EXPECT_EQ(PlayerPrefs::GetInt("shot2"), c.shotgun12 ? 1 : 0) << w;
    EXPECT_TRUE(Active(shop->rewardedPanel));
    EXPECT_EQ(Active(shop->fresher), c.weapon == 2);
    EXPECT_EQ(Active(shop->elite), c.weapon == 5);
  }
  // Four openings, two of each kind, leave one event per kind, so an opening does not always
  // report one.
  EXPECT_EQ(EventCount("open_fresher_chest"), 1);
  EXPECT_EQ(EventCount("open_luxury_chest"), 1);
}

// The price is 120, so 119 is the highest balance that must be refused.
TEST_F(ShopRewardsTest, AChestPriceOneShortBuysNothing) {
  PlayerPrefs::SetInt("gold", 119);
  shop->FresherPackage();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 119);
  EXPECT_EQ(PlayerPrefs::GetInt("gernade"), 0);
  EXPECT_FALSE(Active(shop->rewardedPanel));
  EXPECT_EQ(EventCount("open_fresher_chest"), 0);
}

TEST_F(ShopRewardsTest, ADamagedOfferCountNeitherAsksNorGoesNegative) {
  PlayerPrefs::SetInt("GetFreeCoinTime", -3);
  // Loading the menu may already have asked for ads, so only the difference counts.
  const auto requests = engine.sdk().ads.Requests().size();
  shop->GetFreeCoin();
  EXPECT_EQ(engine.sdk().ads.Requests().size(), requests);
  shop->RewardAdCallback(1, true);  // a stray payout
  // A payout on -3 ends at 0, not at -4.
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeCoinTime"), 0);
  EXPECT_EQ(shop->FreeCoinTime->text, "0/2 WATCH VIDEO");
  for (int type : {0, 4, -1}) shop->RewardAdCallback(type, true);  // other types do nothing
  EXPECT_EQ(PlayerPrefs::GetInt("GetFreeFresher"), 1);
}

}  // namespace
}  // namespace gz::test
