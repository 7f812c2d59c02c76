#include "platform/fps/WeaponEffects.h"

#include <gtest/gtest.h>

#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/WeaponBehavior.h"
#include "platform/physics/BoxCollider.h"
#include "support/SceneFixture.h"

namespace platform::fps {
namespace {
using ai::HitLocationDamage;
using engine::GameObject;
using engine::Vector3;
constexpr int kEnemyLayer = 13;

// The camera at the origin looking down +z; the gun under it carries the effects, the rifle in
// it a muzzle half a metre ahead.
class ShotMarksTest : public gz::test::SceneFixture {
 protected:
  ShotMarksTest() {
    GameObject& player = Make("Player");
    player.tag = "Player";
    player.AddComponent<PlayerController>();
    player.AddComponent<InputBridge>();
    GameObject& cam = Make("MainCamera");
    cam.tag = "MainCamera";
    cam.AddComponent<media::Camera>();
    GameObject& gun = Make("gun", &cam);
    effects = &gun.AddComponent<WeaponEffects>();
    GameObject& rifle = Make("Rifle", &gun);
    weapon = &rifle.AddComponent<WeaponBehavior>();
    weapon->owned = true;
    weapon->range = 50.0f;
    weapon->layerMask = 1 << kEnemyLayer;
    GameObject& muzzle = Make("muzzleFlash", &rifle);
    muzzle.transform().localPosition = {0.2f, -0.1f, 0.5f};
    weapon->muzzleFlash = &muzzle;
    Frames(1);
  }
  void EnemyAt(float distance) {
    GameObject& root = Make("Enemy");
    root.transform().localPosition = {0.0f, 0.0f, distance};
    root.AddComponent<ai::EnemyDamage>();
    root.AddComponent<ai::EnemyAI>();
    GameObject& body = Make("Body", &root);
    body.layer = kEnemyLayer;
    body.AddComponent<physics::BoxCollider>();
    body.AddComponent<HitLocationDamage>();
    Frames(1);
  }

  WeaponEffects* effects = nullptr;
  WeaponBehavior* weapon = nullptr;
};

TEST_F(ShotMarksTest, AShotLeavesATracerFromTheMuzzleAndAnImpactWhereItHit) {
  EnemyAt(10.0f);
  ASSERT_TRUE(weapon->Fire());
  const auto& marks = effects->RecentMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_FALSE(marks[0].impact);
  EXPECT_NEAR(glm::distance(marks[0].from, Vector3(0.2f, -0.1f, 0.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(marks[0].to.z, 9.5f, 1e-3f);  // the near face of the enemy's unit box
  EXPECT_TRUE(marks[1].impact);
  EXPECT_EQ(marks[1].to, marks[0].to);
  EXPECT_NEAR(marks[1].normal.z, -1.0f, 1e-3f);
  // Marks for the picture only: the counts of the enemies' shots at the player stay.
  EXPECT_EQ(effects->tracersDrawn, 0);
  EXPECT_EQ(effects->impactsShown, 0);
}

TEST_F(ShotMarksTest, AMissRunsToTheWeaponsRangeAndOldMarksGo) {
  ASSERT_TRUE(weapon->Fire());
  ASSERT_EQ(effects->RecentMarks().size(), 1u);
  EXPECT_NEAR(effects->RecentMarks()[0].to.z, 50.0f, 1e-3f);
  Seconds(WeaponEffects::kMarkSeconds + 0.5f);
  ASSERT_TRUE(weapon->Fire());
  ASSERT_EQ(effects->RecentMarks().size(), 1u);  // the first shot's tracer is gone
  for (int i = 0; i < 200; ++i) effects->PlayerShot({}, {0, 0, 1}, true, {0, 0, -1});
  EXPECT_EQ(effects->RecentMarks().size(), WeaponEffects::kMaxMarks);
}

}  // namespace
}  // namespace platform::fps
