/*
 * Checks how the player's hit points rise and fall and when the dead flag goes up. The flag is
 * static, not part of one player: a death raises it, the level clears it once it has seen it, and
 * it starts clear with a new engine.
 */
#include "platform/fps/PlayerController.h"

#include <gtest/gtest.h>

#include "platform/fps/RunSettings.h"

namespace platform::fps {
namespace {

class PlayerControllerTest : public ::testing::Test {
 protected:
  PlayerControllerTest() : player(engine::GameObject::Create("Player").AddComponent<PlayerController>()) {}
  engine::Engine run;
  PlayerController& player;
};

TEST_F(PlayerControllerTest, HealRequestAdds5AFrameUpTo100) {
  // Set above 100 to tell the healing limit from the maximum. The points go 88, 93, 98, and the
  // next step stops at 100 instead of 103, which also ends the request.
  player.maximumHitPoints = 150.0f;
  player.hitPoints = 88.0f;
  player.healRequest = true;
  run.StepFrames(1);
  EXPECT_FLOAT_EQ(player.hitPoints, 93.0f);
  run.StepFrames(2);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f);  // not the maximum
  EXPECT_FALSE(player.healRequest);
  run.StepFrames(1);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f);
}

TEST_F(PlayerControllerTest, ADeathRaisesTheDeadFlagOnce) {
  player.SetHitPoints(0.0f);
  EXPECT_TRUE(PlayerController::dead.Get());
  PlayerController::dead = false;  // consumed by the level
  run.StepFrames(3);
  player.ApplyDamage(10.0f);  // nothing left to lose
  EXPECT_FALSE(PlayerController::dead.Get());
  // Getting points back arms the flag again, so the next fatal hit counts as a new death.
  player.SetHitPoints(100.0f);
  player.ApplyDamage(100.0f);
  EXPECT_TRUE(PlayerController::dead.Get());
}

TEST_F(PlayerControllerTest, HitPointsSetByFieldAreCheckedEachFrame) {
  // Writing the field bypasses SetHitPoints, so the death is noticed by the check in the next
  // frame.
  player.hitPoints = -5.0f;
  run.StepFrames(1);
  EXPECT_TRUE(PlayerController::dead.Get());
}

TEST_F(PlayerControllerTest, GodModeTakesNoDamage) {
  RunSettings::Current().god = true;
  player.ApplyDamage(500.0f);
  EXPECT_FLOAT_EQ(player.hitPoints, 100.0f);
  player.SetHitPoints(0.0f);  // setting the hit points still works
  EXPECT_TRUE(PlayerController::dead.Get());
}

TEST(PlayerControllerRun, TheDeadFlagStartsClearInEveryRun) {
  {
    // The inner scope ends this engine before the second is made, with the flag still raised.
    engine::Engine first;
    PlayerController::dead = true;
  }
  engine::Engine second;
  EXPECT_FALSE(PlayerController::dead.Get());
}

}  // namespace
}  // namespace platform::fps
