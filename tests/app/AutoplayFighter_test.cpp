#include "app/AutoplayFighter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/Grenade.h"
#include "platform/fps/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "progress/PrefKeys.h"
#include "scenes/GameplayEnemies.h"
#include "weapons/PlayerWeapons.h"

namespace gz::app {
namespace {
namespace engine = platform::engine;
using platform::ai::EnemyDamage;
using platform::engine::PlayerPrefs;
using platform::engine::Vector3;

// Level 5 with its own enemies and the ally put away: the bot alone with the enemies a test
// stands where it wants them, each standing still. The rig takes no input in the level's first
// seconds, so the level runs a while before the bot's turn.
class AutoplayFighterTest : public ::testing::Test {
 protected:
  void Load(int grenades, int firstAid, bool settled = true) {
    PlayerPrefs::SetInt(keys::kLevelCount, 5);
    PlayerPrefs::SetInt(keys::kLevel, 5);
    PlayerPrefs::SetInt(keys::kPrimaryWeapon, 1);
    PlayerPrefs::SetInt(keys::kSecondaryWeapon, 11);
    PlayerPrefs::SetInt(keys::kGernade, grenades);
    PlayerPrefs::SetInt(keys::kHealth, firstAid);
    game.engine().LoadScene(1);
    (void)game.Frames(3);
    for (auto* enemy : engine::FindObjectsOfType<EnemyDamage>()) enemy->gameObject().SetActive(false);
    if (engine::GameObject* allies = engine::GameObject::Find("SoldiersSpawn1")) allies->SetActive(false);
    if (settled) (void)game.Frames(150);
    player = game.engine().FindObjectOfType<platform::fps::PlayerController>();
    rig = game.engine().FindObjectOfType<PlayerWeapons>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(rig, nullptr);
    start = player->transform().position();
  }

  // An enemy that stands where it is put; x to the right of the start, z ahead of it.
  EnemyDamage& Enemy(float x, float z) {
    engine::GameObject& body = scenes::BuildEnemy(
        scenes::EnemyKind::Zombie, "Target" + std::to_string(++made), nullptr, start + Vector3(x, 0.0f, z));
    body.GetComponent<platform::ai::EnemyAI>()->SetEnabled(false);
    return *body.GetComponent<EnemyDamage>();
  }

  void Wall(float x, float z, const Vector3& size) {
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.transform().SetPosition(start + Vector3(x, 1.0f, z));
    wall.transform().localScale = size;
    wall.AddComponent<platform::physics::BoxCollider>();
  }

  // Steps the bot until the time is up or the condition holds.
  void Play(Fighter& fighter, double seconds, const std::function<bool()>& done = nullptr) {
    const double until = game.engine().time().realtime + seconds;
    while (game.engine().time().realtime < until && !(done && done())) {
      fighter.Step();
      (void)game.Frame(script::Game::kFrame);
      for (auto* g : engine::FindObjectsOfType<platform::fps::Grenade>())
        lastGrenadeAt = g->transform().position();
    }
  }

  [[nodiscard]] platform::fps::WeaponBehavior& InHand() const { return *rig->WeaponAt(rig->currentWeapon); }

  script::RunOptions options;
  script::Game game{options};
  platform::fps::PlayerController* player = nullptr;
  PlayerWeapons* rig = nullptr;
  Vector3 start{0.0f};
  Vector3 lastGrenadeAt{1e6f};
  LevelRow row;
  int made = 0;
};

// The nearest enemy stands behind a wall: the bot shoots the farther one it can see, and none at
// the wall, which would keep the one in the open alive.
TEST_F(AutoplayFighterTest, AnEnemyBehindAWallIsLeftForAFartherOneInTheOpen) {
  Load(0, 0);
  EnemyDamage& hidden = Enemy(0.0f, 12.0f);
  EnemyDamage& open = Enemy(-14.0f, 30.0f);
  Wall(0.0f, 8.0f, Vector3(6.0f, 4.0f, 0.5f));
  Fighter fighter(game, row);
  ASSERT_TRUE(fighter.Ready());
  Vector3 sightPoint(0.0f);
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), &open);
  Play(fighter, 4.0, [&] { return open.dead; });
  EXPECT_TRUE(open.dead);
  EXPECT_EQ(hidden.hitPoints, 100.0f);
}

// The bot keeps what it found of the level between frames: an enemy that comes, one that goes,
// one hidden or shown again and one that dies are each seen at the next look.
TEST_F(AutoplayFighterTest, EnemiesThatComeGoHideOrDieAreSeenAtTheNextLook) {
  Load(0, 0);
  EnemyDamage& far = Enemy(0.0f, 30.0f);
  Fighter fighter(game, row);
  ASSERT_TRUE(fighter.Ready());
  Vector3 sightPoint(0.0f);
  ASSERT_EQ(fighter.VisibleTarget(sightPoint), &far);
  (void)game.Frame(script::Game::kFrame);
  EnemyDamage& nearer = Enemy(0.0f, 15.0f);
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), &nearer) << "one that came";
  engine::Destroy(nearer.gameObject());
  (void)game.Frame(script::Game::kFrame);
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), &far) << "one that went";
  // A component added to an object the bot has already looked at.
  engine::GameObject& crate = engine::GameObject::Create("Crate");
  crate.transform().SetPosition(start + Vector3(0.0f, 0.0f, 20.0f));
  (void)fighter.VisibleTarget(sightPoint);
  EnemyDamage& inCrate = crate.AddComponent<EnemyDamage>();
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), &inCrate) << "one added to a known object";
  crate.SetActive(false);
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), &far) << "one hidden";
  crate.SetActive(true);
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), &inCrate) << "one shown again";
  inCrate.dead = true;
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), &far) << "one dead";
}

TEST_F(AutoplayFighterTest, WithNoneInSightItWalksToTheNearestWithoutFiring) {
  Load(0, 0);
  EnemyDamage& hidden = Enemy(0.0f, 12.0f);
  Wall(0.0f, 8.0f, Vector3(6.0f, 4.0f, 0.5f));
  Fighter fighter(game, row);
  Vector3 sightPoint(0.0f);
  EXPECT_EQ(fighter.VisibleTarget(sightPoint), nullptr);
  const int loaded = InHand().magazineBullets;
  Play(fighter, 1.0);
  const Vector3 walked = player->transform().position() - start;
  EXPECT_GT(walked.z, 2.0f) << "toward the enemy";
  EXPECT_LT(std::abs(walked.x), 0.5f);
  EXPECT_EQ(InHand().magazineBullets, loaded) << "fired at the wall";
  EXPECT_EQ(hidden.hitPoints, 100.0f);
}

// A group at throwing distance, or beyond it with the bot walking in: the grenade comes down among
// them and the blast kills them, the bot holding its fire on them until it has gone off.
TEST_F(AutoplayFighterTest, AGroupGetsAGrenadeThatLandsAmongThem) {
  for (const float ahead : {14.0f, 26.0f}) {
    Load(3, 0);
    const Vector3 middle(2.0f, 0.0f, ahead);
    const std::vector<EnemyDamage*> group{&Enemy(middle.x - 1.5f, middle.z),
                                          &Enemy(middle.x + 1.5f, middle.z)};
    LevelRow played;
    Fighter fighter(game, played);
    lastGrenadeAt = Vector3(1e6f);
    Play(fighter, 8.0, [&] { return group[0]->dead && group[1]->dead; });
    EXPECT_EQ(played.grenadesThrown, 1) << ahead;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kGernade), 2) << ahead;
    const Vector3 blast = lastGrenadeAt - (start + middle);
    EXPECT_LT(std::hypot(blast.x, blast.z), platform::fps::Grenade{}.radius / 2.0f) << ahead;
    for (const EnemyDamage* enemy : group) {
      EXPECT_TRUE(enemy->dead) << ahead;
      EXPECT_LT(enemy->hitPoints, -60.0f) << ahead << ": killed by the blast, not shot";
    }
  }
}

// A grenade the rig would not take (in the level's first seconds) is never spent.
TEST_F(AutoplayFighterTest, ALoneEnemyAGroupTooNearOrAGroupBeforeTheRigTakesInputIsShotNotGrenaded) {
  const struct {
    const char* name;
    std::vector<Vector3> at;
    bool settled;
  } cases[] = {
      {"lone", {{0.0f, 0.0f, 14.0f}}, true},
      {"too near", {{-1.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 4.0f}}, true},
      {"rig not ready", {{-1.5f, 0.0f, 14.0f}, {1.5f, 0.0f, 14.0f}}, false},
  };
  for (const auto& c : cases) {
    Load(3, 0, c.settled);
    std::vector<EnemyDamage*> enemies;
    for (const Vector3& at : c.at) enemies.push_back(&Enemy(at.x, at.z));
    LevelRow played;
    Fighter fighter(game, played);
    Play(fighter, 3.0,
         [&] { return std::ranges::all_of(enemies, [](const EnemyDamage* e) { return e->dead; }); });
    EXPECT_EQ(played.grenadesThrown, 0) << c.name;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kGernade), 3) << c.name;
    for (const EnemyDamage* enemy : enemies) EXPECT_TRUE(enemy->dead) << c.name;
  }
}

TEST_F(AutoplayFighterTest, FirstAidBelowTheThresholdWhileAKitIsLeft) {
  const struct {
    float hitPoints;
    int kits;
    int used;
  } cases[] = {{30.0f, 2, 1}, {30.0f, 0, 0}, {45.0f, 2, 0}};
  for (const auto& c : cases) {
    Load(0, c.kits);
    Enemy(0.0f, 200.0f);  // far off: the level goes on
    player->SetHitPoints(c.hitPoints);
    LevelRow played;
    Fighter fighter(game, played);
    Play(fighter, 0.5);
    EXPECT_EQ(played.firstAidUsed, c.used) << c.hitPoints << " " << c.kits;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kHealth), c.kits - c.used);
    EXPECT_EQ(player->hitPoints, c.used ? platform::fps::PlayerController::kHealLimit : c.hitPoints);
  }
}

// Out of a fight the bot loads a half-empty magazine, rather than run dry in the next one.
TEST_F(AutoplayFighterTest, AHalfEmptyMagazineIsReloadedWhileNoEnemyIsNear) {
  Load(0, 0);
  Enemy(0.0f, 200.0f);
  Fighter fighter(game, row);
  InHand().magazineBullets = InHand().magazineSize / 2 - 1;
  Play(fighter, 1.0, [&] { return InHand().Reloading(); });
  Play(fighter, 10.0, [&] { return !InHand().Reloading(); });
  EXPECT_EQ(InHand().magazineBullets, InHand().magazineSize);
}

// The bot's view turns through the device's look, as a hand turns it: an enemy behind it is a
// moment's turn away, not a snap.
TEST_F(AutoplayFighterTest, ItTurnsToAnEnemyBehindItAtAHandsPace) {
  Load(0, 0);
  EnemyDamage& behind = Enemy(0.0f, -12.0f);
  Fighter fighter(game, row);
  const float before = player->transform().eulerAngles().y;
  fighter.Step();
  (void)game.Frame(script::Game::kFrame);
  const float turned = std::abs(std::remainder(player->transform().eulerAngles().y - before, 360.0f));
  EXPECT_GT(turned, 0.0f);
  EXPECT_LE(turned, Fighter::kTurnRate * script::Game::kFrame + 1e-3f);
  Play(fighter, 3.0);
  EXPECT_TRUE(behind.dead);
}

TEST_F(AutoplayFighterTest, DeadItRevivesOnceAndPlaysOn) {
  Load(0, 0);
  Enemy(0.0f, 200.0f);
  Fighter fighter(game, row);
  Play(fighter, 0.2);
  player->SetHitPoints(0.0f);
  Play(fighter, 1.0);
  EXPECT_EQ(row.deaths, 1);
  EXPECT_TRUE(player->IsAlive());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the lose panel's pause ended";
}

}  // namespace
}  // namespace gz::app
