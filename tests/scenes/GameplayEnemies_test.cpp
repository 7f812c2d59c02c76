// The enemies of the gameplay scene as built: every enemy made one way, the templates asleep, and
// the level world that adds nothing to a level until the player moves on.
#include "scenes/GameplayEnemies.h"

#include <gtest/gtest.h>

#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "support/SceneFixture.h"
#include "world/DestroyEnemies.h"
#include "world/NPCAttack.h"
#include "world/RegionSpawning.h"
#include "world/RegionTrigger.h"
#include "world/SoldiersSpawn.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::GameObject;
using engine::PlayerPrefs;

// Loads the gameplay scene for a chosen level. The preferences are set before LoadScene so that
// the scene's objects find them when they start, and two frames then run before a test looks at
// the result.
class GameplayEnemiesTest : public SceneFixture {
 protected:
  void Load(int level) {
    PlayerPrefs::SetInt("LevelCount", level);
    PlayerPrefs::SetInt("TotalMission", 2);
    engine.LoadScene(1);
    Frames(2);
  }
};

TEST_F(GameplayEnemiesTest, EveryEnemyIsBuiltAlike) {
  Load(9);
  int soldiers = 0;
  const auto all = engine::FindObjectsOfType<platform::ai::EnemyDamage>(true);
  ASSERT_GT(all.size(), 50u);
  for (auto* health : all) {
    GameObject& body = health->gameObject();
    EXPECT_EQ(body.layer, 13) << body.name;
    EXPECT_EQ(body.tag, "Flesh") << body.name;
    EXPECT_NE(body.GetComponent<platform::physics::Collider>(), nullptr) << body.name;
    EXPECT_NE(body.GetComponent<platform::media::MeshRenderer>(), nullptr) << body.name;
    EXPECT_EQ(health->ai.Get(), body.GetComponent<platform::ai::EnemyAI>()) << body.name;
    const auto* dissolve = body.GetComponent<DestroyEnemies>();
    ASSERT_NE(dissolve, nullptr) << body.name;
    EXPECT_EQ(dissolve->healthEnemies.Get(), health);
    const engine::Transform* head = body.transform().Find("Head");
    ASSERT_NE(head, nullptr) << body.name;
    EXPECT_EQ(head->gameObject().tag, "HitBox");
    EXPECT_GT(head->gameObject().GetComponent<platform::ai::HitLocationDamage>()->damageMultiplier, 1.0f);
    if (auto* gun = body.GetComponent<NPCAttack>()) {
      ++soldiers;
      EXPECT_GT(gun->burstShots, 0) << body.name;
      EXPECT_TRUE(gun->muzzleFlash) << body.name;
    }
  }
  EXPECT_GT(soldiers, 5);
  // The soldiers' shots draw through the effects of the player's weapon object.
  GameObject* gun = GameObject::FindWithTag("gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_NE(gun->GetComponent<platform::fps::WeaponEffects>(), nullptr);
}

TEST_F(GameplayEnemiesTest, OnlyTheLevelsOwnGroupIsInPlayAtTheStart) {
  // Takes in odd and even levels, and one above 10, each with a freshly loaded scene.
  for (int level : {1, 3, 8, 12}) {
    Load(level);
    const auto* c = GamePlay_Controller::m_Instance->Get();
    ASSERT_NE(c, nullptr);
    int enemies = 0;
    int allies = 0;
    // Called without true, the search returns active objects only. The ally carries the same
    // health component as the enemies, so the name is what tells them apart.
    for (const auto* e : engine::FindObjectsOfType<platform::ai::EnemyDamage>())
      ++(e->gameObject().name == platform::ai::EnemyDamage::kAllyName ? allies : enemies);
    // The live enemies have to match the controller's target exactly: with fewer the level could
    // not be won by killing them, and with more some would be left over.
    EXPECT_EQ(enemies, c->totalEnemiesToKill) << level;
    EXPECT_EQ(allies, 1) << level;
    EXPECT_EQ(RegionSpawning::regionNumber, 1);
  }
}

TEST_F(GameplayEnemiesTest, TheBordersAndSpawnersAreNamedAndWired) {
  Load(5);
  auto* spawning = engine::FindObjectOfType<RegionSpawning>();
  ASSERT_NE(spawning, nullptr);
  EXPECT_EQ(spawning->gameObject().name, "regionSpawn");
  ASSERT_EQ(spawning->spawnRegions.size(), 3u);
  // Indexed from 0 while the borders are named from 1: RegionTrigger1 stays Untagged,
  // RegionTrigger2 has R2 and RegionTrigger3 has R3.
  const char* tags[] = {"Untagged", "R2", "R3"};
  for (int i = 0; i < 3; ++i) {
    GameObject* border = GameObject::Find("RegionTrigger" + std::to_string(i + 1));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->tag, tags[i]);
    EXPECT_EQ(border->GetComponent<RegionTrigger>()->regionSpawn.Get(), spawning);
  }
  // Asleep in region 1's group until the player leaves the starts.
  EXPECT_EQ(GameObject::Find("EnemiesSpawn1"), nullptr);
  EXPECT_EQ(GameObject::Find("SquadMemberSetter1"), nullptr);
  EXPECT_NE(GameObject::Find("ZombieTrigger1"), nullptr);
  // The soldier spawner keeps an ally in play, one the kill count leaves out.
  GameObject* spawner = GameObject::Find("SoldiersSpawn1");
  ASSERT_NE(spawner, nullptr);
  auto* soldiers = spawner->GetComponent<SoldiersSpawn>();
  // The template is an inactive object named "Friends", while the instance made from it carries
  // the ally name. That name is what a count by kAllyName goes by.
  EXPECT_EQ(soldiers->soldiersTemplate->name, "Friends");
  EXPECT_FALSE(soldiers->soldiersTemplate->activeInHierarchy());
  ASSERT_TRUE(soldiers->gunInstance);
  EXPECT_EQ(soldiers->gunInstance->name, platform::ai::EnemyDamage::kAllyName);
  EXPECT_NE(GameObject::Find("BarrelSpawn1"), nullptr);
  // A copy of the barrel template is already in play after the two frames of Load.
  EXPECT_NE(GameObject::Find("barrelTemplate(Clone)"), nullptr);
}

// A player tells allies from enemies at a glance: an ally's body is far from every enemy's in
// colour, and only allies carry a marker over the head, copies included.
TEST_F(GameplayEnemiesTest, AlliesLookUnlikeEnemies) {
  Load(3);
  Seconds(1.0f);  // the soldier spawner's ally is in play
  std::vector<engine::Color> enemies, allies;
  for (auto* enemy : engine::FindObjectsOfType<platform::ai::EnemyDamage>(true)) {
    const GameObject& body = enemy->gameObject();
    const bool ally = enemy->ai && enemy->ai->faction == platform::ai::EnemyAI::kFriendlyFaction;
    (ally ? allies : enemies).push_back(body.GetComponent<platform::media::MeshRenderer>()->color);
    EXPECT_EQ(body.transform().Find("allyMarker") != nullptr, ally) << body.name;
  }
  ASSERT_GE(allies.size(), 2u) << "the template and the ally in play";
  ASSERT_FALSE(enemies.empty());
  for (const engine::Color& a : allies)
    for (const engine::Color& e : enemies) {
      const float distance = std::abs(a.r - e.r) + std::abs(a.g - e.g) + std::abs(a.b - e.b);
      EXPECT_GT(distance, 0.9f);
    }
}

}  // namespace
}  // namespace gz::test
