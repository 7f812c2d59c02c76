/*
 * Checks which of six loot items a dying enemy leaves behind, which depends on the level, a random
 * roll and a static counter of kills. Kill builds an enemy, forces the roll, kills it and reports
 * the item that was switched on. The counter lives on from one enemy to the next and restarts at
 * six, so the order of kills within a test decides the result.
 */
#include "world/ItemSpawner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::GameObject;
using engine::PlayerPrefs;

class ItemSpawnerTest : public SceneFixture {
 protected:
  // An enemy carrying the six loot items, as the scene builds it.
  platform::ai::EnemyDamage& Enemy() {
    GameObject& body = Make("Enemy");
    auto& damage = body.AddComponent<platform::ai::EnemyDamage>();
    auto& spawner = body.AddComponent<ItemSpawner>();
    // The spawner starts disabled and is linked to the enemy's damage component below, which is
    // how the death reaches it.
    spawner.SetEnabled(false);
    // Pairs each item's name with a pointer to the spawner field that holds it, so one loop can
    // make and assign all six.
    for (auto [name, field] : std::array<std::pair<const char*, engine::Ref<GameObject> ItemSpawner::*>, 6>{
             {{"bullet", &ItemSpawner::bullet},
              {"health", &ItemSpawner::health},
              {"cash", &ItemSpawner::cash},
              {"bottle", &ItemSpawner::bottle},
              {"medikit", &ItemSpawner::medikit},
              {"crate", &ItemSpawner::crate}}}) {
      GameObject& item = Make(name, &body);
      item.SetActive(false);
      spawner.*field = &item;
    }
    damage.itemSpawner = &spawner;
    Frames(1);
    return damage;
  }

  // Kills one enemy with the loot roll `roll` (1-99); the name of what dropped, or "".
  std::string Kill(int roll) {
    platform::ai::EnemyDamage& enemy = Enemy();
    // Aims at the middle of the roll's share of the range. For 40 this is 39.5 / 99, which lies in
    // the 40th of 99 equal parts, and the half step keeps rounding away from the borders.
    engine.random().ForceNext((static_cast<double>(roll) - 0.5) / 99.0);
    enemy.Die();
    Frames(1);
    auto* spawner = enemy.GetComponent<ItemSpawner>();
    EXPECT_EQ(spawner->Rand, roll);
    std::string dropped;
    for (GameObject* item : {spawner->bullet.Get(), spawner->health.Get(), spawner->cash.Get(),
                             spawner->bottle.Get(), spawner->medikit.Get(), spawner->crate.Get()})
      if (item->activeSelf()) {
        EXPECT_EQ(item->transform().parent(), nullptr) << item->name;  // stays when the body goes
        // Names are appended, so two items dropped at once would give a joined name and fail the
        // comparison.
        dropped += item->name;
      }
    engine::Destroy(enemy.gameObject());
    Frames(1);
    return dropped;
  }
};

TEST_F(ItemSpawnerTest, SixKillsOnLevelTwoThenTheCycleAgain) {
  PlayerPrefs::SetInt("LevelCount", 2);
  std::vector<std::string> drops;
  // The seventh kill is at the first place of the cycle again, which is why it gives cash and
  // leaves the counter at 1.
  for (int k = 0; k < 7; ++k) drops.push_back(Kill(1));
  EXPECT_EQ(drops, (std::vector<std::string>{"cash", "bullet", "cash", "bullet", "cash", "health", "cash"}));
  EXPECT_EQ(ItemSpawner::counterItem.Get(), 1);
}

TEST_F(ItemSpawnerTest, LevelsFourAndElevenHaveTheirOwnColumn) {
  for (int level : {4, 11}) {
    // The counter is static, so it is set back for each level to start at the first place.
    ItemSpawner::counterItem = 0;
    PlayerPrefs::SetInt("LevelCount", level);
    std::vector<std::string> drops;
    // 79 is the highest roll that still drops the crate, and at this roll the second and fourth
    // places give nothing.
    for (int k = 0; k < 6; ++k) drops.push_back(Kill(79));
    EXPECT_EQ(drops, (std::vector<std::string>{"medikit", "", "bottle", "", "medikit", "crate"})) << level;
  }
}

TEST_F(ItemSpawnerTest, TheCounterRestartsAtSixEvenWhenNothingDropped) {
  PlayerPrefs::SetInt("LevelCount", 4);
  // Five kills bring the counter to 5, so the next one is the crate's place.
  for (int k = 0; k < 5; ++k) Kill(99);
  EXPECT_EQ(Kill(80), "");  // above 79: no crate
  EXPECT_EQ(ItemSpawner::counterItem.Get(), 0);
  EXPECT_EQ(Kill(79), "medikit");
}

TEST_F(ItemSpawnerTest, ARollOfFortyDropsCashButNoBullets) {
  // Odd places drop cash here, at 49 as well as at 39 or 40. The second and fourth places hold
  // bullets, which 40 misses and 39 gets; the sixth holds health.
  PlayerPrefs::SetInt("LevelCount", 7);
  EXPECT_EQ(Kill(40), "cash");
  EXPECT_EQ(Kill(40), "");
  EXPECT_EQ(Kill(39), "cash");
  EXPECT_EQ(Kill(39), "bullet");
  EXPECT_EQ(Kill(49), "cash");
  EXPECT_EQ(Kill(40), "");  // health needs 39 or less
}

TEST_F(ItemSpawnerTest, TheCycleGoesOnAcrossLevels) {
  PlayerPrefs::SetInt("LevelCount", 2);
  Kill(1);
  Kill(1);
  PlayerPrefs::SetInt("LevelCount", 4);
  EXPECT_EQ(Kill(1), "bottle");  // third place of the cycle
}

TEST_F(ItemSpawnerTest, ACounterOutsideTheCycleDropsNothing) {
  PlayerPrefs::SetInt("LevelCount", 2);
  // 8 is already past the restart at six, so the counter is not brought back and simply moves on
  // to 9.
  ItemSpawner::counterItem = 8;
  EXPECT_EQ(Kill(1), "");
  EXPECT_EQ(ItemSpawner::counterItem.Get(), 9);
}

TEST_F(ItemSpawnerTest, NothingDropsBeforeTheDeath) {
  PlayerPrefs::SetInt("LevelCount", 2);
  platform::ai::EnemyDamage& enemy = Enemy();
  Frames(3);
  EXPECT_EQ(ItemSpawner::counterItem.Get(), 0);
  // A wound that does not kill must leave the counter alone; it moves on a death.
  enemy.ApplyDamage(1.0f);
  Frames(1);
  EXPECT_EQ(ItemSpawner::counterItem.Get(), 0);
}

}  // namespace
}  // namespace gz::test
