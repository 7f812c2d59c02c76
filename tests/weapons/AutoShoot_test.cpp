/*
 * Checks what a component on an enemy does when that enemy dies: it untags the objects under it,
 * once, and enables the item spawner if one is set. The fixture builds a soldier with two tagged
 * objects beneath it, and the tests step frames before and after the death to compare tags and
 * flags.
 */
#include "weapons/AutoShoot.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;

// Stands in for the enemy's item spawner: only its enabled flag matters here.
class SpawnerStub final : public platform::engine::Component {};

class AutoShootTest : public SceneFixture {
 protected:
  AutoShootTest() {
    enemy = &Make("Soldier");
    enemy->tag = "Enemy";
    GameObject& head = Make("Head", enemy);
    head.tag = "Flesh";
    GameObject& hidden = Make("Holster", &head);
    hidden.tag = "Flesh";
    // Inactive, so the untagging has to reach objects that a search of active ones would pass
    // over.
    hidden.SetActive(false);
    health = &enemy->AddComponent<platform::ai::EnemyDamage>();
    shoot = &enemy->AddComponent<AutoShoot>();
    shoot->enemyHealth = health;
  }
  // Covers the whole scene, so the 3 expected before death is the soldier, head and holster alone.
  [[nodiscard]] int Tagged() const {
    int n = 0;
    for (const auto& g : engine.Objects())
      if (g->IsAlive() && g->tag != "Untagged") ++n;
    return n;
  }
  GameObject* enemy = nullptr;
  platform::ai::EnemyDamage* health = nullptr;
  AutoShoot* shoot = nullptr;
};

TEST_F(AutoShootTest, NothingWhileTheEnemyLives) {
  Frames(3);
  EXPECT_FALSE(shoot->once);
  EXPECT_EQ(Tagged(), 3);
}

TEST_F(AutoShootTest, DeathUntagsEverythingUnderTheEnemyOnceWithoutASpawner) {
  health->Die();
  Frames(1);
  EXPECT_TRUE(shoot->once);
  EXPECT_EQ(Tagged(), 0);  // the inactive holster too
  enemy->tag = "Enemy";    // nothing runs again
  Frames(2);
  EXPECT_EQ(enemy->tag, "Enemy");
}

TEST_F(AutoShootTest, DeathStartsTheItemSpawner) {
  auto& spawner = Make("Items").AddComponent<SpawnerStub>();
  spawner.SetEnabled(false);
  shoot->items = &spawner;
  // Shows that the component leaves the spawner off until the death.
  Frames(1);
  EXPECT_FALSE(spawner.enabled());
  health->Die();
  Frames(1);
  EXPECT_TRUE(spawner.enabled());
}

}  // namespace
}  // namespace gz::test
