/*
 * Fires a weapon along the camera's view at enemies, walls and props and checks damage,
 * ammunition, reloads, zoom and tutorial reports. Shots come either from a direct Fire call or
 * from a frame in which the weapon reads the input bridge or the level's fire mode. The weapon
 * hangs under the camera, and the camera stands apart from the player unless a test joins them.
 * Direct shots in a row need time between them, as the fire rate limits them.
 */
#include "platform/fps/WeaponBehavior.h"

#include <gtest/gtest.h>

#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/BreakableObject.h"
#include "platform/fps/CameraController.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"
#include "support/TutorialSpy.h"

namespace platform::fps {
namespace {
using ai::HitLocationDamage;
using engine::GameObject;
using engine::Vector3;
constexpr int kEnemyLayer = 13;

// A camera at the origin looking down +z, a player with an input bridge, and a weapon in hand.
class WeaponBehaviorTest : public gz::test::SceneFixture {
 protected:
  WeaponBehaviorTest() {
    GameObject& player = Make("Player");
    player.tag = "Player";
    controller = &player.AddComponent<PlayerController>();
    input = &player.AddComponent<InputBridge>();
    GameObject& cam = Make("MainCamera");
    cam.tag = "MainCamera";
    cam.AddComponent<media::Camera>();
    GameObject& gun = Make("Rifle", &cam);
    weapon = &gun.AddComponent<WeaponBehavior>();
    weapon->owned = true;
    weapon->damage = 20.0f;
    weapon->fireRate = 10.0f;
    // Bit 0 lets the ray meet objects left on the default layer, such as the wall and the crate
    // below; without it they would not stop or take a shot.
    weapon->layerMask = (1 << kEnemyLayer) | 1;
    Frames(1);
  }

  // An enemy straight ahead at `distance`: a body and, above its centre line, nothing; the head
  // is the part the aim ray meets when `head` is set.
  ai::EnemyDamage& Enemy(float distance, bool head) {
    GameObject& root = Make("Enemy");
    root.transform().localPosition = {0.0f, 0.0f, distance};
    auto& damage = root.AddComponent<ai::EnemyDamage>();
    root.AddComponent<ai::EnemyAI>();
    GameObject& part = Make(head ? "Head" : "Body", &root);
    part.layer = kEnemyLayer;
    if (head)
      part.AddComponent<physics::SphereCollider>().radius = 0.3f;
    else
      part.AddComponent<physics::BoxCollider>();
    part.AddComponent<HitLocationDamage>().damageMultiplier = head ? 2.0f : 1.0f;
    return damage;
  }

  PlayerController* controller = nullptr;
  InputBridge* input = nullptr;
  WeaponBehavior* weapon = nullptr;
};

TEST_F(WeaponBehaviorTest, ShotDamagesTheBodyPartTheAimRayHits) {
  auto& body = Enemy(10.0f, false);
  ASSERT_TRUE(weapon->Fire());
  // A new enemy has 100 hit points: 100 - 20 * 1 = 80, and the magazine goes from 30 to 29.
  EXPECT_FLOAT_EQ(body.hitPoints, 80.0f);
  EXPECT_EQ(weapon->magazineBullets, 29);
}

// A shot names the player carrying the weapon, so an enemy hit from behind turns on the player;
// a weapon no player carries names no one.
TEST_F(WeaponBehaviorTest, AHitEnemyTurnsOnThePlayerWhoseWeaponHitIt) {
  for (const bool carried : {true, false}) {
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    GameObject* player = GameObject::FindWithTag("Player");
    // The weapon is a descendant of the camera, so moving the camera under the player or out to
    // the root decides whether a player is found above the weapon.
    cam->transform().SetParent(carried ? &player->transform() : nullptr);
    auto& enemy = Enemy(10.0f, true);
    auto* brain = enemy.GetComponent<ai::EnemyAI>();
    // Enemy() leaves this link unset; here the hit has to get from the damage component to the
    // brain.
    enemy.ai = brain;
    brain->fieldOfView = 0.0f;  // it does not see the player
    Frames(1);
    ASSERT_EQ(brain->target.Get(), nullptr) << carried;
    ASSERT_TRUE(weapon->Fire());
    EXPECT_EQ(brain->target.Get(), carried ? &player->transform() : nullptr) << carried;
    engine::Destroy(&enemy.gameObject());
    // The first enemy must be gone before the second pass puts another in the same place on the
    // ray.
    Frames(2);
  }
}

TEST_F(WeaponBehaviorTest, HeadHitsCountDoubleAndAsHeadShots) {
  auto& enemy = Enemy(10.0f, true);
  ASSERT_TRUE(weapon->Fire());
  // 20 * 2 for the head takes 40 off 100.
  EXPECT_FLOAT_EQ(enemy.hitPoints, 60.0f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HeadShots"), 1);
}

TEST_F(WeaponBehaviorTest, OutOfRangeAndMaskedLayersAreNotHit) {
  auto& enemy = Enemy(10.0f, false);
  weapon->range = 5.0f;
  weapon->Fire();
  EXPECT_FLOAT_EQ(enemy.hitPoints, 100.0f);
  weapon->range = 100.0f;
  weapon->layerMask = 1 << 4;
  weapon->Fire();
  EXPECT_FLOAT_EQ(enemy.hitPoints, 100.0f);
}

TEST_F(WeaponBehaviorTest, WallInTheAimMaskStopsTheShot) {
  auto& enemy = Enemy(10.0f, false);
  GameObject& wall = Make("Wall");
  wall.transform().localPosition = {0.0f, 0.0f, 5.0f};
  wall.AddComponent<physics::BoxCollider>();
  weapon->Fire();
  EXPECT_FLOAT_EQ(enemy.hitPoints, 100.0f);
  weapon->layerMask = 1 << kEnemyLayer;  // enemies only: the wall is not in the way
  // At 10 shots a second the next one is due after 0.1 s; without this wait the second Fire could
  // be refused.
  Seconds(0.2f);
  weapon->Fire();
  EXPECT_FLOAT_EQ(enemy.hitPoints, 80.0f);
}

TEST_F(WeaponBehaviorTest, HeldFireShootsAtTheFireRate) {
  Enemy(10.0f, false);
  input->SetButton(InputBridge::Button::Fire, true);
  Seconds(1.0f);
  input->SetButton(InputBridge::Button::Fire, false);
  // One second at 10 shots a second is ten bullets, give or take one for where the frames fall.
  // Ten hits of 20 exceed the enemy's 100 hit points, but a held button needs no living target.
  EXPECT_NEAR(weapon->magazineBullets, 30 - 10, 1);
  Frames(10);
  EXPECT_FALSE(weapon->firing);
}

TEST_F(WeaponBehaviorTest, AutomaticFireModeShootsOnlyWhileTheAimRayFindsAnEnemy) {
  GameObject& ui = Make("GameUI");
  ui.tag = "GameUI";
  auto& level = ui.AddComponent<gz::GamePlay_Controller>();
  level.SetEnabled(false);  // only its fire mode is read
  level.fireType = 1;
  Seconds(0.5f);
  EXPECT_EQ(weapon->magazineBullets, 30);  // nothing ahead
  auto& enemy = Enemy(10.0f, false);
  Frames(2);
  EXPECT_LT(enemy.hitPoints, 100.0f);
  // The enemy is still straight ahead, so the unchanged magazine shows that this mode does not
  // shoot by itself.
  level.fireType = 2;
  const int left = weapon->magazineBullets;
  Seconds(0.5f);
  EXPECT_EQ(weapon->magazineBullets, left);
}

TEST_F(WeaponBehaviorTest, DeadEnemyIsNoAutomaticTarget) {
  auto& enemy = Enemy(10.0f, false);
  EXPECT_NE(weapon->AimTarget(), nullptr);
  // No frame runs between the death and the next look, so the target must be ruled out by its
  // state, not by its object having gone.
  enemy.Die();
  EXPECT_EQ(weapon->AimTarget(), nullptr);
}

TEST_F(WeaponBehaviorTest, EmptyMagazineReloadsFromReserveInSteps) {
  weapon->magazineSize = 6;
  weapon->magazineBullets = 0;
  weapon->reserveBullets = 4;
  weapon->bulletsPerReload = 1;
  weapon->reloadStepTime = 0.5f;
  // An empty magazine with bullets in reserve starts the reload in the frame, without a press.
  Frames(1);
  EXPECT_TRUE(weapon->Reloading());
  // Steps end at 0.5 s and 1.0 s and the third is due at 1.5 s, so two bullets are in.
  Seconds(1.05f);
  EXPECT_EQ(weapon->magazineBullets, 2);
  EXPECT_EQ(weapon->bulletsReloaded, 2);
  Seconds(2.0f);
  // The reserve of 4 runs out before the magazine of 6 is full, and that ends the reload.
  EXPECT_EQ(weapon->magazineBullets, 4);
  EXPECT_EQ(weapon->reserveBullets, 0);
  EXPECT_FALSE(weapon->Reloading());
  EXPECT_FALSE(weapon->Fire() && weapon->magazineBullets < 0);
}

TEST_F(WeaponBehaviorTest, ReloadPressLoadsAPartEmptyMagazineAndNothingWhenFull) {
  weapon->reloadStepTime = 0.5f;
  input->SetButton(InputBridge::Button::Reload, true);
  Frames(1);
  EXPECT_FALSE(weapon->Reloading()) << "a full magazine has nothing to load";
  // The button must be seen up for a frame before setting it again counts as a new press.
  input->SetButton(InputBridge::Button::Reload, false);
  weapon->magazineBullets = 12;
  Frames(1);
  EXPECT_FALSE(weapon->Reloading()) << "bullets left: no reload without the press";
  input->SetButton(InputBridge::Button::Reload, true);
  Frames(1);
  ASSERT_TRUE(weapon->Reloading());
  Seconds(0.6f);
  // One step of 0.5 s moves all 30 - 12 = 18 missing bullets; the reserve falls by the same 18,
  // from 90 to 72.
  EXPECT_EQ(weapon->magazineBullets, 30);
  EXPECT_EQ(weapon->reserveBullets, 72);
}

TEST_F(WeaponBehaviorTest, StoppedReloadLoadsNothingMore) {
  weapon->magazineBullets = 0;
  weapon->reloadStepTime = 0.5f;
  Frames(1);
  ASSERT_TRUE(weapon->Reloading());
  weapon->StopReloadRoutine();
  EXPECT_FALSE(weapon->Reloading());
  // An active weapon with an empty magazine would begin a new reload in the next frame, which
  // would hide whether the stopped one went on loading.
  weapon->gameObject().SetActive(false);  // put away, as a switch does
  Seconds(1.0f);
  EXPECT_EQ(weapon->magazineBullets, 0);
}

TEST_F(WeaponBehaviorTest, EmptyHandNeverFires) {
  weapon->canFire = false;
  EXPECT_FALSE(weapon->Fire());
  EXPECT_EQ(weapon->magazineBullets, 30);
}

TEST_F(WeaponBehaviorTest, ZoomPressTogglesThePlayersZoom) {
  input->SetButton(InputBridge::Button::Zoom, true);
  Frames(1);
  EXPECT_TRUE(controller->zoomed);
  Frames(1);
  EXPECT_TRUE(controller->zoomed);  // one toggle per press
  input->SetButton(InputBridge::Button::Zoom, false);
  // The release needs a frame of its own, or the weapon would see one long press and not toggle
  // back.
  Frames(1);
  input->SetButton(InputBridge::Button::Zoom, true);
  Frames(1);
  EXPECT_FALSE(controller->zoomed);
}

// The angles the weapon rig zeroes on a view toggle are members scripts and listings can name.
TEST(WeaponPackageBindingTest, AnglesTheRigWritesAreBound) {
  struct Case {
    const char* className;
    const char* field;
  };
  for (const Case& c : {Case{"WeaponBehavior", "targetGunAngles"}, Case{"CameraController", "animatedAngles"},
                        Case{"CameraController", "thirdPersonOffset"}}) {
    // The lookups go by text, so a renamed or unbound member fails here at run time and not when
    // compiling.
    const engine::ClassInfo* info = engine::Reflection::Find(c.className);
    ASSERT_NE(info, nullptr) << c.className;
    const engine::MemberInfo* m = info->Find(c.field);
    ASSERT_NE(m, nullptr) << c.className << "." << c.field;
    EXPECT_EQ(m->type, "Vector3") << c.className << "." << c.field;
  }
}

TEST_F(WeaponBehaviorTest, TheAimRayReportsAnEnemyWhileTheTutorialWaitsForOne) {
  GameObject& ui = Make("GameUI");
  ui.tag = "GameUI";
  auto& lesson = ui.AddComponent<gz::test::TutorialSpy>();
  auto& enemy = Enemy(10.0f, false);
  Frames(2);
  EXPECT_EQ(lesson.reports.size(), 0u);  // not waiting
  lesson.awaited = {PlayerAction::AimAtEnemy};
  // The first child is the body part with the collider, whose tag is the one that counts, not the
  // root's.
  GameObject& part = enemy.transform().GetChild(0)->gameObject();
  for (const char* tag : {"Untagged", "Flesh", "HitBox"}) {
    lesson.reports.clear();
    part.tag = tag;
    Frames(2);
    // An untagged part reports nothing even while the lesson waits; the other two tags report once
    // a frame, so two frames give 2.
    EXPECT_EQ(lesson.Count(PlayerAction::AimAtEnemy), std::string(tag) == "Untagged" ? 0 : 2) << tag;
  }
}

TEST_F(WeaponBehaviorTest, AShotBreaksAPropItHits) {
  GameObject& prop = Make("Crate");
  prop.transform().localPosition = {0.0f, 0.0f, 5.0f};
  prop.AddComponent<physics::BoxCollider>();
  auto& breakable = prop.AddComponent<BreakableObject>();
  breakable.hitPoints = 30.0f;
  Frames(1);
  ASSERT_TRUE(weapon->Fire());
  EXPECT_FLOAT_EQ(breakable.hitPoints, 10.0f);
  // Ten frames outlast the 0.1 s between shots. The first hit left 30 - 20 = 10, so the second one
  // breaks the crate.
  Frames(10);
  ASSERT_TRUE(weapon->Fire());
  EXPECT_TRUE(breakable.broken);
}

}  // namespace
}  // namespace platform::fps
