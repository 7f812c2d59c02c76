/*
 * Checks the prize wheel: where it stops, when the free spin returns, what a paid spin costs and
 * what each prize code pays. A spin draws a slot, turns for about two seconds and then shows the
 * reward, which OnCollect pays from itemNumber and the prize table. The free spin lives in two
 * stored keys, "spin" for whether it is available and "spinTime" for when it was last used, and
 * the countdown is worked out from the clock. Tests therefore control three things: forced random
 * values, elapsed frames and the clock.
 */
#include "menu/SpinWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "platform/media/AudioSource.h"
#include "platform/sdk/SdkServices.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
namespace ui = platform::ui;

class SpinWheelTest : public SceneFixture {
 protected:
  // Builds a wheel below a panel of its own, so that a test can close the panel. The default table
  // has eight slots; its last code, 9, is a blank.
  SpinWheel& Build(std::vector<int> prizes = {1, 2, 3, 4, 5, 6, 7, 9}) {
    GameObject& camera = Make("MainCamera");
    camera.tag = "MainCamera";
    camera.AddComponent<platform::media::AudioSource>();
    GameObject& panel = Make("spinPanel");
    wheel = &Make("SpinWheel", &panel).AddComponent<SpinWheel>();
    wheel->prize = std::move(prizes);
    wheel->animationCurves = {engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
                              engine::AnimationCurve::Linear(0, 0, 1, 1)};
    // The icons and panels start hidden, so that finding one active later means the wheel has
    // shown it.
    for (auto [field, name] : {std::pair{&wheel->gold, "gold"},
                               {&wheel->cash, "cash"},
                               {&wheel->energy, "energy"},
                               {&wheel->gernade, "gernade"},
                               {&wheel->rewardPanel, "rewardPanel"},
                               {&wheel->particles, "particles"},
                               {&wheel->energyPanel, "energyPanel"}}) {
      GameObject& g = Make(name, &panel);
      g.SetActive(false);
      *field = Ref<GameObject>(&g);
    }
    wheel->time = Ref<ui::Text>(&Make("time", &panel).AddComponent<ui::Text>());
    wheel->clickSound = Ref<platform::media::AudioClip>(&platform::media::AudioClip::Get("click"));
    wheel->bonusSound = Ref<platform::media::AudioClip>(&platform::media::AudioClip::Get("bonus"));
    // The wheel works out its slot angle from the table when it starts, so the fields are filled
    // in before this first frame.
    Frames(1);
    return *wheel;
  }
  // The slot the next spin draws (its first draw is the number of turns).
  void NextSlot(int slot) {
    // Forced values are used in the order they are queued, so the one for the turns has to come
    // before the one for the slot.
    engine.random().ForceNext(0.0);
    // Aims at the middle of the slot's share, away from rounding at its edges: slot 3 of 8 gives
    // 3.5 / 8 = 0.4375, and 0.4375 * 8 = 3.5 falls in slot 3.
    engine.random().ForceNext((slot + 0.5) / static_cast<double>(wheel->prize.size()));
  }
  // Moves the clock alone. No frame runs, so a turning wheel does not advance and the countdown
  // text stays old until the next Frames call.
  void ClockForward(double seconds) {
    auto& clock = engine.os().clock;
    clock.Set(clock.Now().AddSeconds(seconds), clock.UtcOffsetMinutes());
  }
  float Angle() const { return wheel->transform().localEulerAngles().z; }

  SpinWheel* wheel = nullptr;
};

TEST_F(SpinWheelTest, EightSlotsAreFortyFiveDegreesApartAndSlotThreeLandsAtOneThirtyFive) {
  Build();
  EXPECT_EQ(wheel->anglePerItem, 45.0f);
  EXPECT_EQ(SpinWheel::m_Instance.Get().Get(), wheel);
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("roze"), -1);
  NextSlot(3);
  wheel->Spin();
  EXPECT_TRUE(wheel->spinning);
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("spinTime"), "1/5/2026 10:00:00 AM");
  Seconds(1.0f);
  EXPECT_TRUE(wheel->spinning);
  Seconds(1.1f);
  EXPECT_FALSE(wheel->spinning);
  // Eight slots share 360 degrees, 45 for each, and slot 3 rests at 3 * 45 = 135.
  EXPECT_NEAR(Angle(), 135.0f, 0.01f);
  EXPECT_TRUE(wheel->rewardPanel->activeInHierarchy());
  EXPECT_TRUE(wheel->gold->activeInHierarchy()) << "slot 3 holds code 4";

  // The next spin makes one full turn plus the slot offset from wherever the wheel stands.
  PlayerPrefs::SetInt("gold", 10);
  engine.random().ForceNext(1.5 / 8.0);  // a paid spin draws only the slot
  wheel->OnGoldSpin();
  Seconds(2.1f);
  // Slot 1 rests at 1 * 45 degrees although this spin began at 135: the final angle depends on the
  // slot, not on where the wheel stood.
  EXPECT_NEAR(Angle(), 45.0f, 0.01f);
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 0);
}

TEST_F(SpinWheelTest, SevenSlotsUseWholeDegrees) {
  Build({1, 2, 3, 4, 5, 6, 7});
  // 360 / 7 is 51.43, and the fraction is dropped.
  EXPECT_EQ(wheel->anglePerItem, 51.0f);
}

TEST_F(SpinWheelTest, FreeSpinCountdownUnlocksAfterTwelveHoursInTotal) {
  Build();
  wheel->Spin();
  Seconds(2.5f);
  // Seconds has already moved the clock by 2.5, so that much is taken off to land on 2:30:10 after
  // the spin.
  ClockForward(2 * 3600 + 30 * 60 + 10 - 2.5);
  Frames(1);
  // The text counts down from 11:59:59, one second less than the wait: 11:59:59 - 2:30:10 =
  // 09:29:49. It therefore reads zero a second before the spin unlocks.
  EXPECT_EQ(wheel->time->text, "09:29:49");
  ClockForward(9 * 3600 + 29 * 60 + 49);  // 11:59:59 after the spin
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 0);
  EXPECT_EQ(wheel->time->text, "00:00:00");
  ClockForward(1.0);
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 1);
  EXPECT_EQ(wheel->time->text, "00:00:00");
}

// The free spin's button looks used while it is: dimmed from the spin until the wait is over.
TEST_F(SpinWheelTest, TheFreeSpinButtonIsDimmedWhileTheSpinIsUsed) {
  Build();
  auto& button = Make("freeSpinButton").AddComponent<ui::Button>();
  // Build leaves this field empty, so the other cases also show that the wheel runs without a
  // button.
  wheel->freeSpinButton = Ref<ui::Button>(&button);
  Frames(1);
  EXPECT_TRUE(button.interactable);
  wheel->Spin();
  Frames(1);
  EXPECT_FALSE(button.interactable);
  ClockForward(12 * 3600 + 1);
  Frames(1);
  EXPECT_TRUE(button.interactable);
}

TEST_F(SpinWheelTest, TwentyFiveHoursLaterTheFreeSpinIsAvailable) {
  Build();
  wheel->Spin();
  Seconds(2.5f);
  wheel->gameObject().transform().parent()->gameObject().SetActive(false);  // the panel is closed meanwhile
  // More than a day on purpose: 25 hours are one day and one hour, so a check of the hours part
  // alone would see 1 and keep the spin locked.
  ClockForward(25 * 3600);
  Frames(1);
  // A closed wheel does not update. The unlock comes with the first frame after reopening, worked
  // out from the stored time.
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 0);
  wheel->gameObject().transform().parent()->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 1);
}

TEST_F(SpinWheelTest, ASpinTimeThatIsNotADateUpToNowStartsTheWaitOver) {
  Build();
  // Unreadable text, a moment in the future and the year 1 are treated alike. Taking the future
  // date at its word would lock the free spin for a year.
  for (const char* bad : {"garbage", "1/5/2027 10:00:00 AM", "1/1/0001 12:00:00 AM"}) {
    PlayerPrefs::SetInt("spin", 0);
    PlayerPrefs::SetString("spinTime", bad);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("spin"), 0) << bad;
    EXPECT_EQ(wheel->time->text, "11:59:59") << bad;
  }
}

TEST_F(SpinWheelTest, PaidSpinsCostTenGoldAndLockForFiveSeconds) {
  Build();
  PlayerPrefs::SetInt("gold", 9);
  wheel->OnGoldSpin();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 9);
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(wheel->goldSpin, 0);

  PlayerPrefs::SetInt("gold", 25);
  wheel->OnGoldSpin();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 15);
  Seconds(2.5f);
  wheel->OnGoldSpin();  // the wheel stands, but the lock holds
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 15);
  // The lock runs from the press, not from the stop: at 2.5 seconds the wheel stands but is still
  // locked, at 5.1 the lock is gone.
  Seconds(2.6f);
  EXPECT_EQ(wheel->goldSpin, 0);
  wheel->OnGoldSpin();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 1) << "a paid spin leaves the free one alone";
}

TEST_F(SpinWheelTest, NoPaidSpinWhileTheFreeSpinTurnsAndNoFreeRewardWhileItTurns) {
  Build();
  PlayerPrefs::SetInt("gold", 50);
  wheel->Spin();
  wheel->OnGoldSpin();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 50);
  // Makes the free spin available again by hand, so that only the turning wheel can stand in the
  // way of the next Spin.
  PlayerPrefs::SetInt("spin", 1);
  const std::string before = PlayerPrefs::GetString("spinTime");
  // Without this step a wrongly accepted spin would store the same time and go unnoticed.
  ClockForward(5);
  wheel->Spin();
  EXPECT_EQ(PlayerPrefs::GetString("spinTime"), before);
  EXPECT_EQ(PlayerPrefs::GetInt("spin"), 1);
}

TEST_F(SpinWheelTest, CollectPaysTheSlotsPrizeOnce) {
  Build();
  struct Case {
    int code;
    const char* key;
    int gain;
  };
  for (const Case& c :
       {Case{1, "energy", 5}, Case{6, "energy", 5}, Case{2, "gold", 5}, Case{4, "gold", 5},
        Case{3, "cash", 200}, Case{7, "cash", 200}, Case{5, "gernade", 1}, Case{8, "gernade", 1}}) {
    // A table with a single slot lets one loop run through the codes. Each kind of prize has two
    // of them, for example 1 and 6 for energy.
    wheel->prize = {c.code};
    wheel->itemNumber = 0;
    const int before = PlayerPrefs::GetInt(c.key);
    wheel->OnCollect();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), before + c.gain) << c.code;
    Frames(2);
    EXPECT_FALSE(wheel->particles->activeInHierarchy());
  }
}

TEST_F(SpinWheelTest, BlankOrMissingSlotsShowAndPayNothing) {
  Build({9, 0});
  NextSlot(0);
  wheel->Spin();
  Seconds(2.1f);
  for (auto* icon : {&wheel->gold, &wheel->cash, &wheel->energy, &wheel->gernade})
    EXPECT_FALSE((*icon)->activeInHierarchy());
  // Slots 0 and 1 hold codes without a prize; 2 and -1 lie outside the table. Collecting must cope
  // with both and report a slot that does not exist.
  for (int slot : {0, 1, 2, -1}) {
    wheel->itemNumber = slot;
    wheel->OnCollect();
  }
  for (const char* key : {"cash", "gold", "energy", "gernade"}) EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  EXPECT_TRUE(Logged("slot 2 is not one of the wheel's 2 slots"));
}

TEST_F(SpinWheelTest, TheFreeSpinAsksForTheSpinAdOnlyWhenAvailable) {
  Build();
  wheel->ShowSpinAd();
  EXPECT_EQ(engine.sdk().ads.Requests().size(), 1u);
  // With the free spin used up no further ad is requested, so the count stays at 1.
  PlayerPrefs::SetInt("spin", 0);
  wheel->ShowSpinAd();
  EXPECT_EQ(engine.sdk().ads.Requests().size(), 1u);
}

}  // namespace
}  // namespace gz::test
