/*
 * Runs four small scene scripts in a simulated engine and checks the outside state each one leaves
 * behind: frame-rate settings, cursor visibility, a pending scene load and an animator flag. Each
 * test builds its objects with Make, lets Frames step the scripts, then reads that state. The
 * crate test forces trigger events through the physics world, so no body has to travel into the
 * volume.
 */
#include <gtest/gtest.h>

#include "platform/fps/Cursor.h"
#include "platform/media/Animator.h"
#include "platform/os/OsServices.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"
#include "weapons/Crosshair.h"
#include "weapons/MagazineOpener.h"
#include "weapons/Reload.h"
#include "weapons/TargetFrame.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
namespace physics = platform::physics;

class SmallScriptsTest : public SceneFixture {};

TEST_F(SmallScriptsTest, TargetFrameTurnsSyncOffAndReappliesItsRate) {
  auto& app = engine.os().app;
  app.vSyncCount = 1;
  Make("TargetFrame").AddComponent<TargetFrame>().rate = 45;
  Frames(1);
  EXPECT_EQ(app.vSyncCount, 0);
  EXPECT_EQ(app.targetFrameRate, 45);
  // Overwriting the rate between two frames shows that the component writes it again on a later
  // frame, not just at start-up.
  app.targetFrameRate = 120;  // someone else's setting
  Frames(1);
  EXPECT_EQ(app.targetFrameRate, 45);
}

TEST_F(SmallScriptsTest, CrosshairHidesTheCursor) {
  ASSERT_TRUE(platform::fps::Cursor::visible.Get());
  Make("Crosshair").AddComponent<Crosshair>();
  Frames(1);
  EXPECT_FALSE(platform::fps::Cursor::visible.Get());
}

TEST_F(SmallScriptsTest, ReloadLoadsTheRunningSceneAgain) {
  auto& reload = Make("Reload").AddComponent<Reload>();
  reload.ReloadLevel();  // no scene loaded yet: nothing to reload
  EXPECT_FALSE(engine.SceneLoadPending());
  // The load is complete one frame later, with index 0 active. From then on ReloadLevel has a
  // scene to ask for.
  engine.LoadScene(0);
  Frames(1);
  ASSERT_EQ(engine.ActiveSceneIndex(), 0);
  auto& again = Make("Reload").AddComponent<Reload>();
  again.ReloadLevel();
  EXPECT_TRUE(engine.SceneLoadPending());
}

TEST_F(SmallScriptsTest, SupplyCrateOpensWhileThePlayerIsInside) {
  GameObject& crate = Make("Crate");
  crate.AddComponent<physics::BoxCollider>().isTrigger = true;
  auto& animator = crate.AddComponent<platform::media::Animator>();
  crate.AddComponent<MagazineOpener>().lootAnimations = &animator;
  GameObject& player = Make("Player");
  player.tag = "Player";
  // The two bodies stand 10 units off on opposite sides and are kinematic, so neither drifts into
  // the crate and the forced events are the ones that count.
  player.transform().localPosition = {-10.0f, 0.0f, 0.0f};
  auto& body = player.AddComponent<physics::CapsuleCollider>();
  player.AddComponent<physics::Rigidbody>().isKinematic = true;
  GameObject& other = Make("Enemy");
  other.transform().localPosition = {10.0f, 0.0f, 0.0f};
  auto& enemy = other.AddComponent<physics::CapsuleCollider>();
  other.AddComponent<physics::Rigidbody>().isKinematic = true;
  Frames(1);
  auto& world = engine.GetModule<physics::PhysicsWorld>();
  auto& trigger = *crate.GetComponent<physics::BoxCollider>();

  world.ForceTriggerEnter(enemy, trigger);
  EXPECT_FALSE(animator.GetBool("state"));
  world.ForceTriggerEnter(body, trigger);
  EXPECT_TRUE(animator.GetBool("state"));
  // An enemy leaving must not close the crate while the player is still inside; the player's tag
  // tells the two apart.
  world.ForceTriggerExit(enemy, trigger);
  EXPECT_TRUE(animator.GetBool("state"));
  world.ForceTriggerExit(body, trigger);
  EXPECT_FALSE(animator.GetBool("state"));
  Frames(1);
  world.ForceTriggerEnter(body, trigger);
  EXPECT_TRUE(animator.GetBool("state"));
}

}  // namespace
}  // namespace gz::test
