/*
 * Checks how an enemy takes damage, dies once, and what its death sets off: kill counters in the
 * preferences, experience, loot and the end of its brain. Tests create bare enemies without a
 * scene, damage or kill them, and read the counters. Two ways of killing many at once, the killAll
 * flag and KillLiveEnemies, are checked for whom they pass over.
 */
#include "platform/ai/EnemyDamage.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/GameHooks.h"

namespace platform::ai {
namespace {
using engine::PlayerPrefs;

// Counts the experience calls the enemy makes on the objectives it is given.
class XpCounter final : public engine::Component, public fps::LevelObjectives {
 public:
  int xp = 0;
  void OnObjectiveComplete() override {}
  void OnLevelCleared() override {}
  void OnXpIncrease() override { ++xp; }
};

class EnemyDamageTest : public ::testing::Test {
 protected:
  // The name matters: an enemy called Friends(Clone) counts as an ally. The brain is linked by
  // hand, since a death has to switch it off.
  EnemyDamage& Enemy(std::string_view name = "Soldier") {
    auto& g = engine::GameObject::Create(name);
    g.AddComponent<EnemyAI>();
    auto& e = g.AddComponent<EnemyDamage>();
    e.ai = g.GetComponent<EnemyAI>();
    return e;
  }
  // A member of the fixture, so an engine exists before a test creates its first object and
  // outlasts the test body.
  engine::Engine run;
};

TEST_F(EnemyDamageTest, ADeathCountsOnceAndTellsTheDialogueOnce) {
  auto& dialogue = engine::GameObject::Create("UI").AddComponent<XpCounter>();
  EnemyDamage& e = Enemy();
  e.dialogueController = &dialogue;
  e.ApplyDamage(60.0f);
  EXPECT_FALSE(e.dead);
  // 60 leaves the enemy alive and 120 kills it. The third hit and the extra check then find it
  // dead and must not count again.
  e.ApplyDamage(60.0f);
  e.ApplyDamage(60.0f);
  e.CheckDeath();
  EXPECT_TRUE(e.dead);
  EXPECT_FALSE(e.ai->active);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ZombieKilled"), 1);
  EXPECT_EQ(dialogue.xp, 1);
}

TEST_F(EnemyDamageTest, TheDeathEnablesTheEnemysLoot) {
  EnemyDamage& e = Enemy();
  auto& loot = engine::GameObject::Create("Loot").AddComponent<XpCounter>();
  loot.SetEnabled(false);
  // The spawner starts disabled and is enabled by the death: 50 damage is not enough, 100 is.
  e.itemSpawner = &loot;
  e.ApplyDamage(50.0f);
  EXPECT_FALSE(loot.enabled());
  e.ApplyDamage(50.0f);
  EXPECT_TRUE(loot.enabled());
}

TEST_F(EnemyDamageTest, AlliesAreNotCountedAsKills) {
  EnemyDamage& ally = Enemy("Friends(Clone)");
  EnemyDamage& boss = Enemy("Boss");
  // Category 1 counts as a boss, yet the same death also raises the general and the zombie
  // counters.
  boss.zombieCategory = 1;
  ally.Die();
  boss.Die();
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("BossKilled"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ZombieKilled"), 1);
}

TEST_F(EnemyDamageTest, KillAllKillsEveryLiveEnemyInTheSameFrame) {
  EnemyDamage& a = Enemy();
  EnemyDamage& b = Enemy();
  EnemyDamage& hidden = Enemy();
  hidden.gameObject().SetActive(false);
  b.Die();
  // A static flag, not a call on one enemy; the next frame acts on it.
  EnemyDamage::killAll = true;
  run.StepFrames(1);
  EXPECT_TRUE(a.dead);
  EXPECT_FALSE(hidden.dead);  // not in play
  // One kill from b before the flag and one from a. The inactive enemy adds nothing.
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 2);
}

TEST_F(EnemyDamageTest, KillLiveEnemiesSkipsTheDeadAndAllies) {
  Enemy("Friends(Clone)");
  EnemyDamage& dead = Enemy();
  dead.Die();
  Enemy();
  Enemy();
  // Asking for more than are alive is allowed, and the result is the number really killed. The
  // earlier death and these two make 3.
  EXPECT_EQ(KillLiveEnemies(5), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 3);
  // The ally is still alive, but it is not a candidate, so nothing is left to kill.
  EXPECT_EQ(KillLiveEnemies(1), 0);
}

TEST_F(EnemyDamageTest, KillLiveEnemiesKillsOnlyN) {
  for (int i = 0; i < 4; ++i) Enemy();
  EXPECT_EQ(KillLiveEnemies(3), 3);
  // One enemy is still alive here, so 0 and -1 kill nobody because of the number asked for.
  EXPECT_EQ(KillLiveEnemies(0), 0);
  EXPECT_EQ(KillLiveEnemies(-1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 3);
}

}  // namespace
}  // namespace platform::ai
