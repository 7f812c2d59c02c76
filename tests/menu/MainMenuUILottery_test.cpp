/*
 * Plays the menu's lottery with forced random values and checks the drawn reward, the movement of
 * the strip and what is granted. A draw picks an index, the strip scrolls left until that cell has
 * passed the marker, and only then is the reward given and shown; some seconds later the index
 * returns to -1. Tests that draw repeatedly have to let that whole course run out first.
 */
#include <gtest/gtest.h>

#include "menu/MainMenuUI.h"
#include "support/MenuFixture.h"

namespace gz::test {
namespace {
using platform::engine::PlayerPrefs;

class LotteryTest : public MenuFixture {
 protected:
  void SetUp() override {
    AfterFirstStart();
    home = &LoadMenu();
    home->ShowLotteryPanel();
    Frames(1);
  }
  // The uniform value that draws reward `index` (the middle of its share of the 100 weights).
  void NextReward(double uniform) { engine.random().ForceNext(uniform); }
  // The strip moves towards negative x, so a smaller value means further along.
  float StripX() const { return home->Content->transform().localPosition.x; }

  MainMenuUI* home = nullptr;
};

TEST_F(LotteryTest, EachRewardStopsItsCellAtTheMarkerWithinThreeSeconds) {
  struct Case {
    double uniform;
    int index;
    float target;
  };
  // The targets lie 200 units apart: -2474 - 200 * 16 = -5674 for the last cell. At 2000 units a
  // second that takes about 2.84 seconds, within the 3 seconds run below.
  for (const Case c : {Case{0.06, 1, -2674.0f}, Case{0.98, 16, -5674.0f}, Case{0.0, 0, -2474.0f}}) {
    PlayerPrefs::SetInt("gold", 201);
    NextReward(c.uniform);
    home->OnLotteryByGold();
    EXPECT_EQ(home->RewardIndex, c.index);
    EXPECT_EQ(home->TargetPositionX, c.target);
    EXPECT_EQ(StripX(), 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(StripX(), -1000.0f, 25.0f) << "2000 local units a second";
    Seconds(2.5f);
    EXPECT_FALSE(home->isScroll) << c.index;
    EXPECT_LT(StripX(), c.target);
    EXPECT_GT(StripX(), c.target - 60.0f) << "stops as soon as the cell has passed";
    EXPECT_EQ(home->TargetPositionX, 0.0f);
    Seconds(3.1f);
    EXPECT_EQ(home->RewardIndex, -1);
  }
}

TEST_F(LotteryTest, AUniformOnEachRunningSumDrawsTheRewardThatEndsThere) {
  // The running sums of the table's weights, as a script writes them: each is the last share of
  // its reward, and a hair more is the next one's.
  struct Case {
    double uniform;
    int index;
  };
  // The upper end of each share is inclusive: 0.605 still draws reward 6, and 0.605001 draws 7.
  // The narrowest shares are 0.005 wide, so the added 1e-6 never skips one.
  for (const Case c : {Case{0.12, 1}, Case{0.27, 2}, Case{0.43, 3}, Case{0.56, 4}, Case{0.6, 5},
                       Case{0.605, 6}, Case{0.625, 7}, Case{0.65, 8}, Case{0.665, 9}, Case{0.675, 10},
                       Case{0.68, 11}, Case{0.74, 12}, Case{0.8, 13}, Case{0.9, 14}, Case{0.96, 15}}) {
    NextReward(c.uniform);
    EXPECT_EQ(home->RandomRewardIndex(), c.index) << c.uniform;
    NextReward(c.uniform + 1e-6);
    EXPECT_EQ(home->RandomRewardIndex(), c.index + 1) << c.uniform;
  }
}

TEST_F(LotteryTest, TheResultShowsOnePictureAndNamesTheReward) {
  PlayerPrefs::SetInt("gold", 201);
  NextReward(0.3);  // 30 of 100: "Engery X 50"
  home->OnLotteryByGold();
  Seconds(2.5f);
  EXPECT_EQ(Int("energy"), 50);
  EXPECT_EQ(home->ItemName->text, "Engery X 50");
  // 0.3 lies between 0.27 and 0.43 and draws reward 3, yet picture 2 is shown: pictures and
  // rewards are numbered separately.
  for (int i = 0; i < static_cast<int>(home->RewardItem.size()); ++i)
    EXPECT_EQ(Active(home->RewardItem[i]), i == 2) << i;
  EXPECT_TRUE(Active(home->RewardPlane));
}

TEST_F(LotteryTest, WeaponRewardsGrantTheWeaponOnceAndThenItsCash) {
  for (int round = 0; round < 2; ++round) {
    PlayerPrefs::SetInt("gold", 201);
    NextReward(0.6025);  // the 0.5 share of "M82A1"
    home->OnLotteryByGold();
    // Long enough for the strip to stop and the index to reset, so the second round starts a new
    // draw.
    Seconds(6.5f);
  }
  EXPECT_EQ(Int("sniper1"), 1);
  // One payment of 4000 after two draws shows that the first gave the weapon and no cash.
  EXPECT_EQ(Int("cash"), 4000);
  EXPECT_EQ(home->ItemName->text, "Cash X 4000");
}

TEST_F(LotteryTest, AnIndexOffTheStripGrantsNothingAndPicturesStay) {
  // The last cell is 16, so 17 is the first index past the end.
  for (int bad : {17, 40, -5}) {
    home->RewardIndex = bad;
    home->ShowReaward();
  }
  for (const char* key : {"cash", "gold", "energy", "gernade", "health"}) EXPECT_EQ(Int(key), 0) << key;
  EXPECT_TRUE(Logged("reward 40 is not a cell of the strip"));
  home->RewardItemShow(99, true);  // hides every picture, shows none
  for (const auto& item : home->RewardItem) EXPECT_FALSE(Active(item));
}

TEST_F(LotteryTest, AdDrawsNeedTheOpenStripAndTheFreeOneIsUsedUp) {
  home->HideLotteryPanel();
  Frames(1);
  home->AdCallback();
  EXPECT_FALSE(home->isScroll) << "no draw behind a closed panel";
  home->ShowLotteryPanel();
  Frames(1);
  EXPECT_EQ(StripX(), -6.0f);
  home->AdCallback();
  EXPECT_TRUE(home->isScroll);
  // The draw started by AdCallback leaves the free one in place; only an OnAdLottery call that
  // finds the strip at rest uses it up and sets FreeAdTime.
  EXPECT_EQ(Int("AdLottery"), 1);
  home->OnAdLottery();  // arrives while the strip moves: kept for later
  EXPECT_EQ(Int("AdLottery"), 1);
  Seconds(6.5f);
  home->OnAdLottery();
  EXPECT_TRUE(home->isScroll);
  EXPECT_EQ(Int("AdLottery"), 0);
  EXPECT_GT(PlayerPrefs::GetFloat("FreeAdTime"), 0.0f);
}

}  // namespace
}  // namespace gz::test
