// A soldier's gun: bursts, spread, the head-height lift, what a shot hits and what it does to it.
#include "world/NPCAttack.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/BreakableObject.h"
#include "platform/fps/CameraController.h"
#include "platform/fps/LeanColliderDamage.h"
#include "platform/fps/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace fps = platform::fps;
namespace physics = platform::physics;
using platform::engine::GameObject;
using platform::engine::PlayerPrefs;
using platform::engine::Vector3;

class NPCAttackTest : public SceneFixture {
 protected:
  // The player stands at the origin facing the soldier, who stands `distance` away along +z.
  NPCAttack& Soldier(float distance, int level = 4) {
    // The level is stored before the gun is added, so the gun's start already finds this test's
    // value.
    PlayerPrefs::SetInt("LevelCount", level);
    GameObject& body = Make("Player");
    body.tag = "Player";
    body.layer = 11;
    body.transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& capsule = body.AddComponent<physics::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    player = &body.AddComponent<fps::PlayerController>();
    walker = &body.AddComponent<fps::PlayerBody>();
    effects = &Make("gun", &body).AddComponent<fps::WeaponEffects>();
    GameObject& cam = Make("MainCamera");
    cam.tag = "MainCamera";
    cam.AddComponent<platform::media::Camera>();
    cam.AddComponent<fps::CameraController>().playerObj = &body;

    GameObject& s = Make("Soldier");
    s.layer = 13;
    s.transform().SetPosition({0.0f, 1.0f, distance});
    ai = &s.AddComponent<platform::ai::EnemyAI>();
    ai->SetEnabled(false);  // the test plays the AI's part
    ai->target = &body.transform();
    // With the AI disabled nothing else fills this in, and the gun aims at it.
    ai->lastVisibleTargetPosition = body.transform().position();
    source = &s.AddComponent<platform::media::AudioSource>();
    NPCAttack& gun = s.AddComponent<NPCAttack>();
    gun.firesnd = &platform::media::AudioClip::Get("firesnd");
    // One frame lets the new components start before a test calls the gun directly.
    Frames(1);
    return gun;
  }
  // Runs one burst to its end; the shots it fired.
  int Burst(NPCAttack& gun) {
    // The count can be back at 0 once a burst is over, so the highest value seen is kept instead
    // of the last. The limit of 120 frames ends the loop if the burst never finishes.
    gun.StartBurst();
    int most = 0;
    for (int f = 0; f < 120 && !gun.doneShooting; ++f) {
      Frames(1);
      most = std::max(most, gun.shotsFired);
    }
    return most;
  }
  // The next shot's spread draws land at +0.4 on each axis, then the damage and pitch draws.
  void ForceSpread() {
    // 0.9 giving +0.4 fits a range from -0.5 to 0.5 on each axis. The three values serve one shot
    // only, so this has to be called again before each shot that needs a known aim.
    for (int i = 0; i < 3; ++i) engine.random().ForceNext(0.9);
  }

  // These point into the scene built by the latest call of Soldier, and a second call replaces
  // them all.
  fps::PlayerController* player = nullptr;
  fps::PlayerBody* walker = nullptr;
  fps::WeaponEffects* effects = nullptr;
  platform::ai::EnemyAI* ai = nullptr;
  platform::media::AudioSource* source = nullptr;
};

TEST_F(NPCAttackTest, TheFirstLevelHitsSoftly) {
  struct Case {
    int level;
    float least;
  };
  for (const Case c : {Case{1, 1.0f}, Case{2, 10.0f}, Case{7, 10.0f}}) {
    // Each case builds its own scene. Only the roots are destroyed here, as the children go with
    // them, and the frame that follows clears them out before a second player and camera are made.
    for (auto& o : engine.Objects())
      if (o->IsAlive() && !o->transform().parent()) platform::engine::Destroy(*o);
    Frames(1);
    NPCAttack& gun = Soldier(2.0f, c.level);
    std::set<int> seen;
    for (double u : {0.0, 0.5, 0.999}) {
      const float before = player->hitPoints;
      engine.random().ForceNext(u);  // the damage draw (no spread at 2 units)
      gun.FireOneShot();
      EXPECT_TRUE(gun.hitObject);
      EXPECT_GE(gun.damageAmt, c.least) << c.level;
      EXPECT_LE(gun.damageAmt, 2.0f * c.least) << c.level;
      EXPECT_NEAR(before - player->hitPoints, gun.damageAmt, 1e-4f);
      // Kept in tenths because whole numbers would merge the draws: on level 1, damage spread
      // evenly from 1 to 2 gives 1.0, 1.5 and 1.999, which become 10, 15 and 19 instead of 1, 1
      // and 1.
      seen.insert(static_cast<int>(gun.damageAmt * 10.0f));
    }
    EXPECT_EQ(seen.size(), 3u);
  }
}

TEST_F(NPCAttackTest, SpreadAndTheHeadHeightLiftStartPast2Point5Units) {
  NPCAttack& near = Soldier(2.0f);
  // At 2 units the aim is exactly the last seen position, with no random part, so no draw has to
  // be forced.
  near.FireOneShot();
  EXPECT_EQ(near.targetPos, ai->lastVisibleTargetPosition);

  // 2.6 units away: the spread, and for a standing player the eyes' height on top.
  near.transform().SetPosition({0.0f, 1.0f, 2.6f});
  const Vector3 seen = ai->lastVisibleTargetPosition;
  struct Case {
    bool crouched;
    bool prone;
    float lift;
  };
  for (const Case c : {Case{false, false, 0.7f}, Case{true, false, 0.0f}, Case{false, true, 0.0f}}) {
    walker->crouched = c.crouched;
    walker->prone = c.prone;
    ForceSpread();
    near.FireOneShot();
    // The player was seen at a height of 1, so the standing case expects 1 + 0.4 + 0.7 = 2.1 and
    // the crouched and prone cases 1.4.
    const Vector3 want = seen + Vector3(0.4f, 0.4f + c.lift, 0.4f);
    EXPECT_NEAR(near.targetPos.x, want.x, 1e-4f);
    EXPECT_NEAR(near.targetPos.y, want.y, 1e-4f) << c.crouched << c.prone;
    EXPECT_NEAR(near.targetPos.z, want.z, 1e-4f);
  }
  // Aimed at another soldier there is no lift.
  walker->crouched = walker->prone = false;
  GameObject& rival = Make("Rival");
  // The player stands again by now, so only this field can take the lift away: the expected height
  // is 1.4, not 2.1.
  ai->TargetAIComponent = &rival.AddComponent<platform::ai::EnemyAI>();
  ForceSpread();
  near.FireOneShot();
  EXPECT_NEAR(near.targetPos.y, seen.y + 0.4f, 1e-4f);
}

TEST_F(NPCAttackTest, BurstsHoldTheFixedShotsPlusTheRandomExtra) {
  NPCAttack& gun = Soldier(2.0f);
  gun.burstShots = 3;
  gun.randomShots = 3;
  std::set<int> sizes;
  for (int b = 0; b < 30; ++b) sizes.insert(Burst(gun));
  // The extra runs from 0 to 2, one less than randomShots, so a burst has 3 to 5 shots. Thirty
  // bursts are enough to expect more than one size.
  EXPECT_GE(*sizes.begin(), 3);
  EXPECT_LE(*sizes.rbegin(), 5);
  EXPECT_GT(sizes.size(), 1u);
  EXPECT_GT(player->hitsTaken, 0);
}

TEST_F(NPCAttackTest, WithoutFixedShotsASoldierNeverFires) {
  NPCAttack& gun = Soldier(2.0f);
  // The extra count is drawn only after a call of Fire, which never comes.
  gun.randomShots = 5;
  for (int b = 0; b < 5; ++b) EXPECT_EQ(Burst(gun), 0);
  EXPECT_EQ(player->hitsTaken, 0);
  EXPECT_EQ(gun.randShotsAmt, 0);
}

TEST_F(NPCAttackTest, ABurstStopsWhenTheTargetIsNoLongerValid) {
  NPCAttack& gun = Soldier(2.0f);
  // Far more shots than ten frames use up, so the burst is still running when the target is taken
  // away.
  gun.burstShots = 50;
  gun.StartBurst();
  Frames(10);
  EXPECT_GT(gun.shotsFired, 0);
  // Only the AI's reference is cleared. The player still stands in the line of fire, so the stop
  // comes from the missing target and not from a missing body.
  ai->target.Reset();
  Frames(1);
  EXPECT_TRUE(gun.doneShooting);
  EXPECT_EQ(gun.shotsFired, 0);
}

TEST_F(NPCAttackTest, ASoldierKilledInABurstFiresNoMore) {
  NPCAttack& gun = Soldier(2.0f);
  auto& health = gun.gameObject().AddComponent<platform::ai::EnemyDamage>();
  health.ai = ai;
  gun.burstShots = 50;
  gun.StartBurst();
  Frames(10);
  ASSERT_GT(gun.shotsFired, 0);
  health.ApplyDamage(500.0f);
  // Read after the kill, so that hits from the living soldier don't count and a single later shot
  // would show.
  const int hits = player->hitsTaken;
  Frames(30);
  EXPECT_EQ(player->hitsTaken, hits);
  EXPECT_TRUE(gun.doneShooting);
}

TEST_F(NPCAttackTest, TheSoldiersOwnColliderIsSkipped) {
  NPCAttack& gun = Soldier(4.0f);
  // A part of the soldier between its eyes and the player.
  GameObject& visor = Make("Visor", &gun.gameObject());
  // In world space this is (0, 1.55, 3.2), between the soldier at z = 4 and the player at z = 0.
  visor.transform().localPosition = {0.0f, 0.55f, -0.8f};
  visor.AddComponent<physics::BoxCollider>().size = {0.4f, 0.4f, 0.2f};
  // At 4 units the spread applies. A draw of 0.5 on each axis is the middle of the range and keeps
  // the shot on its line through the visor.
  engine.random().ForceNext(0.5);
  engine.random().ForceNext(0.5);
  engine.random().ForceNext(0.5);
  gun.FireOneShot();
  ASSERT_GE(gun.hits.size(), 2u);
  // The visor is recorded as the first hit, yet the player takes the damage: the shot goes on past
  // the soldier's own parts to the next hit.
  EXPECT_EQ(gun.hits.front().gameObject(), &visor);
  EXPECT_TRUE(gun.hitObject);
  EXPECT_EQ(player->hitsTaken, 1);
}

// What stands in the line of fire decides the damage and whether an impact shows.
TEST_F(NPCAttackTest, TheHitLayerPicksTheReceiverAndTheImpact) {
  NPCAttack& gun = Soldier(6.0f);
  // All layers are searched, so a wall can be hit whichever layer the case gives it.
  ai->searchMask = ~0;
  struct Case {
    int layer;
    bool impact;
  };
  for (const Case c : {Case{0, true}, Case{13, true}, Case{20, false}, Case{5, true}}) {
    GameObject& wall = Make("Wall" + std::to_string(c.layer));
    wall.layer = c.layer;
    wall.transform().SetPosition({0.0f, 1.5f, 3.0f});
    wall.AddComponent<physics::BoxCollider>().size = {3.0f, 3.0f, 0.2f};
    auto& body = wall.AddComponent<physics::Rigidbody>();
    body.useGravity = false;
    // Each wall carries all three receivers, so the layer alone decides which one is hurt. The
    // 1000 points let the breakable and the enemy survive the shot and still show the loss.
    auto& breakable = wall.AddComponent<fps::BreakableObject>();
    breakable.hitPoints = 1000.0f;
    auto& enemy = wall.AddComponent<platform::ai::EnemyDamage>();
    enemy.hitPoints = 1000.0f;
    wall.AddComponent<fps::LeanColliderDamage>().SetEnabled(true);
    wall.transform().SetParent(&player->transform());  // the lean collider rides on the player
    const int impacts = effects->impactsShown;
    const float hp = player->hitPoints;
    engine.random().ForceNext(0.5);
    engine.random().ForceNext(0.5);
    engine.random().ForceNext(0.5);
    gun.FireOneShot();
    ASSERT_TRUE(gun.hitObject) << c.layer;
    EXPECT_EQ(effects->impactsShown - impacts, c.impact ? 1 : 0) << c.layer;
    // Comparing two conditions checks both ways: the receiver of this layer must lose points, and
    // on the other layers it must lose none. Layer 5 hurts nobody but still shows an impact.
    EXPECT_EQ(breakable.hitPoints < 1000.0f, c.layer == 0) << c.layer;
    EXPECT_EQ(enemy.hitPoints < 1000.0f, c.layer == 13) << c.layer;
    // The player is behind the wall and loses points only through the lean collider on layer 20,
    // so on the other layers the wall also has to stop the shot.
    EXPECT_EQ(player->hitPoints < hp, c.layer == 20) << c.layer;
    // The push shows in the velocity only after a physics step.
    Frames(1);
    EXPECT_LT(body.velocity.z, 0.0f) << c.layer;  // pushed away from the soldier, whatever it is
    platform::engine::Destroy(wall);
    Frames(1);
  }
}

TEST_F(NPCAttackTest, EveryShotSoundsAtTheSameLoudnessAndFlashesBriefly) {
  NPCAttack& gun = Soldier(2.0f);
  // Set to something other than the expected 0.8, so the check below shows that the shot's
  // loudness does not follow the source's volume.
  source->volume = 0.5f;
  GameObject& flash = Make("muzzleFlash", &gun.gameObject());
  auto& mesh = flash.AddComponent<platform::media::MeshRenderer>();
  // Off at first, so that finding it on after the shot proves the gun lit it.
  mesh.SetEnabled(false);
  gun.muzzleFlash = &mesh;
  gun.SetEnabled(false);
  gun.SetEnabled(true);  // takes the flash's transform as it is enabled
  gun.burstShots = 1;
  gun.StartBurst();
  Frames(1);
  const auto& played = engine.GetModule<platform::media::SoundLog>().played;
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().clip, gun.firesnd.Get());
  EXPECT_FLOAT_EQ(played.back().volume, 0.8f);
  EXPECT_GE(source->pitch, 0.86f);
  EXPECT_EQ(effects->tracersDrawn, 1);
  EXPECT_TRUE(mesh.enabled());
  Frames(3);  // past a third of the fire interval
  EXPECT_FALSE(mesh.enabled());
}

}  // namespace
}  // namespace gz::test
