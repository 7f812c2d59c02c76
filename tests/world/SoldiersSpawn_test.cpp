// The spawners: one copy each, a soldier kept in play and replaced 30 s after it is gone.
#include "world/SoldiersSpawn.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "support/SceneFixture.h"
#include "world/BarrelSpawn.h"
#include "world/EnemiesSpawn.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::Vector3;

class SpawnerTest : public SceneFixture {
 protected:
  GameObject& Template(std::string_view name) {
    GameObject& t = Make(name);
    t.SetActive(false);
    return t;
  }
  [[nodiscard]] int Copies(std::string_view name) const {
    int n = 0;
    for (const auto& o : engine.Objects())
      if (o->IsAlive() && o->activeInHierarchy() && o->name == std::string(name) + "(Clone)") ++n;
    return n;
  }
};

TEST_F(SpawnerTest, ASoldierKilledAt12SecondsIsReplacedAt42) {
  GameObject& soldier = Template("soldiersTemplate");
  GameObject& at = Make("SoldiersSpawn1");
  at.transform().SetPosition({3.0f, 1.0f, 7.0f});
  auto& spawner = at.AddComponent<SoldiersSpawn>();
  spawner.soldiersTemplate = &soldier;
  Frames(1);
  ASSERT_TRUE(spawner.gunInstance);
  EXPECT_TRUE(spawner.gunInstance->activeInHierarchy());
  EXPECT_EQ(spawner.gunInstance->transform().position(), Vector3(3.0f, 1.0f, 7.0f));
  EXPECT_FLOAT_EQ(spawner.timeLeft, 30.0f);
  Seconds(12.0f);
  EXPECT_EQ(Copies("soldiersTemplate"), 1);  // held while the copy lives
  platform::engine::Destroy(spawner.gunInstance.Get());
  const float killedAt = platform::engine::Time::time();
  // Frozen: nothing counts down.
  platform::engine::Time::SetTimeScale(0.0f);
  Seconds(40.0f);
  EXPECT_EQ(Copies("soldiersTemplate"), 0);
  platform::engine::Time::SetTimeScale(1.0f);
  Seconds(29.8f);
  EXPECT_EQ(Copies("soldiersTemplate"), 0);
  Seconds(0.3f);
  ASSERT_EQ(Copies("soldiersTemplate"), 1);
  EXPECT_NEAR(platform::engine::Time::time() - killedAt, 30.0f, 0.2f);
  // A spawnTime lowered in play pulls the countdown down with it.
  spawner.spawnTime = 5.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(spawner.timeLeft, 5.0f);
}

TEST_F(SpawnerTest, OneShotSpawnersMakeOneCopyWhereTheyStand) {
  GameObject& barrel = Template("barrelTemplate");
  GameObject& a = Make("BarrelSpawn1");
  a.transform().SetPosition({1.0f, 0.0f, 2.0f});
  auto& barrels = a.AddComponent<BarrelSpawn>();
  barrels.barrelTemplate = &barrel;
  GameObject& zombie = Template("zombieTemplate");
  GameObject& b = Make("EnemiesSpawn1");
  auto& enemies = b.AddComponent<EnemiesSpawn>();
  enemies.barrelTemplate = &zombie;
  auto& empty = Make("EnemiesSpawn2").AddComponent<EnemiesSpawn>();  // no template: nothing
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Copies("barrelTemplate"), 1);
  EXPECT_EQ(barrels.barrelInstance->transform().position(), Vector3(1.0f, 0.0f, 2.0f));
  // The enemy comes at the end of the first frame, after every start of that frame.
  ASSERT_TRUE(enemies.barrelInstance);
  EXPECT_EQ(Copies("zombieTemplate"), 1);
  EXPECT_FALSE(empty.barrelInstance);
  // Switched off and on again, a spawner does not spawn again.
  a.SetActive(false);
  b.SetActive(false);
  Frames(1);
  a.SetActive(true);
  b.SetActive(true);
  Frames(2);
  EXPECT_EQ(Copies("barrelTemplate"), 1);
  EXPECT_EQ(Copies("zombieTemplate"), 1);
}

}  // namespace
}  // namespace gz::test
