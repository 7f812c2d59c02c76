// The enemy package's behaviour: noticing, walking over the floor, striking, driving a gun, squads.
#include "platform/ai/EnemyAI.h"

#include <gtest/gtest.h>

#include "platform/ai/EnemyDamage.h"
#include "platform/ai/Squad.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/RunSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/SceneFixture.h"
#include "support/TutorialSpy.h"

namespace platform::ai {
namespace {
using engine::GameObject;
using engine::Vector3;

// A gun that counts the bursts its AI asks for and ends each at once.
class CountingGun final : public engine::Component, public SoldierGun {
 public:
  int bursts = 0;
  // A burst counts as over at once, so the gun never holds its AI up and the count depends on the
  // AI's own pacing and sight.
  [[nodiscard]] bool BurstDone() const override { return true; }
  void StartBurst() override { ++bursts; }
};

// Each test starts with a wide floor and a player standing at the origin. Enemy() adds opponents
// that face the origin, so one placed in the open looks straight at the player unless a test turns
// it.
class EnemyAITest : public gz::test::SceneFixture {
 protected:
  EnemyAITest() {
    GameObject& floor = Make("Floor");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0. A capsule 2 high
    // therefore stands with its centre at y = 1, the height the tests use.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<physics::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    GameObject& body = Make("Player");
    body.tag = "Player";
    body.layer = 11;
    body.transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& capsule = body.AddComponent<physics::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    player = &body.AddComponent<fps::PlayerController>();
  }
  EnemyAI& Enemy(Vector3 at, bool soldier = false) {
    GameObject& g = Make("Enemy");
    g.layer = 13;
    // The direction to the origin is flattened, so an enemy placed high up does not tilt. The x
    // and z of the position must not both be 0, or there is no direction to normalize.
    g.transform().SetPositionAndRotation(
        at, engine::math::LookRotation(glm::normalize(Vector3(-at.x, 0.0f, -at.z))));
    auto& capsule = g.AddComponent<physics::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    // The gun goes on before the brain, because a component added to an active object wakes at
    // once, and the gun is then already there when the brain does.
    if (soldier) g.AddComponent<CountingGun>();
    auto& brain = g.AddComponent<EnemyAI>();
    g.AddComponent<EnemyDamage>().ai = &brain;
    return brain;
  }
  // Distance over the ground only, so a difference in height does not count.
  [[nodiscard]] static float Flat(const EnemyAI& e, const Vector3& to) {
    Vector3 d = e.transform().position() - to;
    d.y = 0.0f;
    return glm::length(d);
  }

  fps::PlayerController* player = nullptr;
};

TEST_F(EnemyAITest, AZombieWalksUpOverTheFloorAndStrikes) {
  EnemyAI& zombie = Enemy({0.0f, 3.0f, 15.0f});  // dropped above the floor: it settles on it
  Seconds(5.0f);
  EXPECT_TRUE(zombie.moving);
  EXPECT_EQ(zombie.target.Get(), &player->transform());
  EXPECT_NEAR(zombie.transform().position().y, 1.0f, 0.01f);
  // Five seconds are not enough to cover the 15 units, so the zombie is still walking and has not
  // struck.
  EXPECT_EQ(player->hitsTaken, 0);
  Seconds(10.0f);
  // It halts at its stop distance from the player's centre and strikes from there, instead of
  // walking into the capsule.
  EXPECT_NEAR(Flat(zombie, player->transform().position()), zombie.stopDistance, 0.05f);
  EXPECT_GT(zombie.attacks, 0);
  EXPECT_LT(player->hitPoints, 100.0f);
  EXPECT_EQ(player->lastAttacker.Get(), &zombie.transform());
  // Under the god switch the strikes land but take nothing.
  fps::RunSettings::Current().god = true;
  const float hp = player->hitPoints;
  const int taken = player->hitsTaken;
  Seconds(3.0f);
  EXPECT_GT(player->hitsTaken, taken);
  EXPECT_FLOAT_EQ(player->hitPoints, hp);
}

TEST_F(EnemyAITest, WhatItCannotSeeItDoesNotHunt) {
  // Behind a wall, out of range, behind its back, or with the no-target switch on.
  GameObject& wall = Make("Wall");
  // The wall spans x from 2 to 8 at z = 5 and stands 3 high, so it cuts the straight line from
  // (10, 10) to the player at the origin.
  wall.transform().SetPosition({5.0f, 1.5f, 5.0f});
  wall.AddComponent<physics::BoxCollider>().size = {6.0f, 3.0f, 0.5f};
  EnemyAI& hidden = Enemy({10.0f, 1.0f, 10.0f});
  EnemyAI& far = Enemy({0.0f, 1.0f, 40.0f});
  EnemyAI& turned = Enemy({-8.0f, 1.0f, 0.0f});
  // From x = -8 the player lies towards +x, so facing -x puts it directly behind this enemy.
  turned.transform().SetRotation(engine::math::LookRotation({-1.0f, 0.0f, 0.0f}));
  EnemyAI& blind = Enemy({-3.0f, 1.0f, 8.0f});
  // This one stands about 8.5 units away, facing the player with no wall between, so the zero
  // field of view alone keeps it from noticing.
  blind.fieldOfView = 0.0f;
  Seconds(2.0f);
  for (EnemyAI* e : {&hidden, &far, &turned, &blind}) {
    EXPECT_FALSE(e->target);
    EXPECT_FALSE(e->moving);
  }
  // A hit turns it on whoever shot, whatever it saw.
  blind.GetComponent<EnemyDamage>()->ApplyDamage(10.0f, Vector3(0.0f), player->transform().position(),
                                                 &player->transform(), false, false);
  Seconds(1.0f);
  EXPECT_TRUE(blind.moving);

  fps::RunSettings::Current().noTarget = true;
  // At six units and facing the player, this enemy is closer than the zombies that do notice,
  // which leaves the switch as the reason it stays calm.
  EnemyAI& calm = Enemy({0.0f, 1.0f, 6.0f});
  Seconds(2.0f);
  EXPECT_FALSE(calm.target);
  EXPECT_FALSE(blind.target);  // the switch also calls off the hunt
}

TEST_F(EnemyAITest, TheFieldOfViewIsTheWholeConeHalfOfItEachSideOfForward) {
  // 170 degrees of cone: a player 80 degrees off its forward is in view, 100 degrees off is not.
  struct Case {
    float offForward;
    bool seen;
  };
  // Half of 170 is 85 degrees to each side, so 80 is inside and 100 outside. If the angle were
  // taken as 170 to each side, 100 would be seen as well. Both signs are tried to cover left and
  // right.
  for (const Case c : {Case{80.0f, true}, Case{100.0f, false}, Case{-80.0f, true}, Case{-100.0f, false}}) {
    EnemyAI& e = Enemy({0.0f, 1.0f, 10.0f});
    ASSERT_FLOAT_EQ(e.fieldOfView, 170.0f);
    const Vector3 towardsPlayer{0.0f, 0.0f, -1.0f};
    e.transform().SetRotation(
        engine::math::LookRotation(engine::math::AngleAxis(c.offForward, engine::math::kUp) * towardsPlayer));
    Seconds(1.0f);
    EXPECT_EQ(e.target.Get() == &player->transform(), c.seen) << c.offForward;
    // Destruction waits for the end of a frame, so one frame runs before the next enemy is put in
    // the same place.
    engine::Destroy(e.gameObject());
    Frames(1);
  }
}

TEST_F(EnemyAITest, ASoldierKeepsItsDistanceAndFiresBurstsWhileItSeesTheTarget) {
  EnemyAI& soldier = Enemy({0.0f, 1.0f, 20.0f}, true);
  // The stop distance lies inside the attack range, so the soldier can fire from 15 units while it
  // closes in to 10.
  soldier.stopDistance = 10.0f;
  soldier.attackRange = 15.0f;
  soldier.attackInterval = 2.0f;
  auto* gun = soldier.GetComponent<CountingGun>();
  ASSERT_EQ(soldier.Gun(), gun);
  Seconds(12.0f);
  EXPECT_NEAR(Flat(soldier, player->transform().position()), 10.0f, 0.05f);
  EXPECT_TRUE(soldier.targetVisible);
  EXPECT_EQ(soldier.lastVisibleTargetPosition, player->transform().position());
  const int bursts = gun->bursts;
  EXPECT_GE(bursts, 2);
  EXPECT_EQ(player->hitsTaken, 0);  // the gun strikes, never the soldier itself
  // A wall drops between them: no new burst, and the last seen position stays where it was.
  GameObject& wall = Make("Wall");
  wall.transform().SetPosition({0.0f, 1.5f, 5.0f});
  // The soldier stands at about z = 10 and the wall at z = 5, spanning x from -3 to 3. It still
  // covers the player after the step to x = 1.
  wall.AddComponent<physics::BoxCollider>().size = {6.0f, 3.0f, 0.5f};
  // The player moves only once the wall is up. If the soldier still saw it, the last seen position
  // would change to x = 1.
  player->transform().SetPosition({1.0f, 1.0f, 0.0f});
  Seconds(6.0f);
  EXPECT_FALSE(soldier.targetVisible);
  EXPECT_EQ(soldier.lastVisibleTargetPosition, Vector3(0.0f, 1.0f, 0.0f));
  // One more burst is allowed for, in case it starts just as the wall goes up. Firing on at one
  // burst every 2 seconds would give about three in these 6 seconds.
  EXPECT_LE(gun->bursts, bursts + 1);
}

TEST_F(EnemyAITest, SoldiersOfAnotherFactionHuntEachOther) {
  // With the player ruled out as a target, whatever either soldier hunts must be the other one.
  fps::RunSettings::Current().noTarget = true;
  EnemyAI& enemy = Enemy({0.0f, 1.0f, 10.0f}, true);
  EnemyAI& ally = Enemy({0.0f, 1.0f, 25.0f}, true);
  ally.faction = EnemyAI::kFriendlyFaction;
  ally.transform().SetRotation(engine::math::LookRotation({0.0f, 0.0f, -1.0f}));
  // Enemy() faces everyone towards the origin, which would leave this soldier with its back to the
  // ally at z = 25. The two have to face each other to notice.
  enemy.transform().SetRotation(engine::math::LookRotation({0.0f, 0.0f, 1.0f}));
  Seconds(1.0f);
  EXPECT_EQ(enemy.TargetAIComponent.Get(), &ally);
  EXPECT_EQ(ally.TargetAIComponent.Get(), &enemy);
  // Death switches the ally's brain off, and the survivor must then let go of it instead of
  // hunting a corpse.
  ally.GetComponent<EnemyDamage>()->Die();
  EXPECT_FALSE(ally.enabled());
  Seconds(1.0f);
  EXPECT_FALSE(enemy.target);
}

TEST_F(EnemyAITest, FollowersKeepTheirPlacesAndTakeOnTheCaptainsTarget) {
  // While the no-target switch is on nobody leaves the formation to attack, so the first half
  // tests the following alone.
  fps::RunSettings::Current().noTarget = true;
  EnemyAI& lead = Enemy({0.0f, 1.0f, 30.0f}, true);
  lead.transform().SetRotation(engine::math::LookRotation({0.0f, 0.0f, -1.0f}));
  auto& captain = lead.gameObject().AddComponent<SquadCaptain>();
  // The captain at z = 30 looks towards -z, so this start is 2 to its side and 2 behind.
  EnemyAI& member = Enemy({2.0f, 1.0f, 32.0f}, true);
  auto& follower = member.gameObject().AddComponent<FormationFollower>();
  // Handing over the members also gives each follower its captain; the next check covers that
  // link.
  captain.SetSquadMembers({engine::Ref<FormationFollower>(&follower)});
  EXPECT_EQ(follower.captain.Get(), &captain);
  Frames(1);
  // The captain moves on; the follower keeps 2 to the side and 2 behind.
  lead.transform().SetPosition({0.0f, 1.0f, 20.0f});
  Seconds(8.0f);
  // The captain's new z of 20 plus 2 behind gives 22, with x still 2. The follower may halt a stop
  // distance short of its place, hence the wide tolerance.
  EXPECT_NEAR(Flat(member, {2.0f, 1.0f, 22.0f}), 0.0f, member.stopDistance + 0.6f);
  fps::RunSettings::Current().noTarget = false;
  player->transform().SetPosition({0.0f, 1.0f, 12.0f});
  // With no sight of its own, the member can only have got its target from the captain, which has
  // the player 8 units ahead.
  member.sightRange = 0.0f;  // it sees nothing itself
  Seconds(1.0f);
  EXPECT_EQ(lead.target.Get(), &player->transform());
  EXPECT_EQ(member.target.Get(), &player->transform());
}

TEST_F(EnemyAITest, TheDeadStopAndNoLongerStopShotsAndGoWhenTheirTimeIsUp) {
  EnemyAI& zombie = Enemy({0.0f, 1.0f, 10.0f});
  auto* health = zombie.GetComponent<EnemyDamage>();
  health->removeTime = 2.0f;
  GameObject& head = Make("Head", &zombie.gameObject());
  // The head shares the body's layer, and its box must go off with the body's capsule on death.
  // The loot keeps another layer, and its box must stay on so that it still works once dropped.
  head.layer = zombie.gameObject().layer;
  auto& headBox = head.AddComponent<physics::BoxCollider>();
  GameObject& loot = Make("cash", &zombie.gameObject());  // carried, on the props' layer, not yet dropped
  auto& lootBox = loot.AddComponent<physics::BoxCollider>();
  loot.SetActive(false);
  Frames(1);
  health->ApplyDamage(500.0f);
  EXPECT_FALSE(zombie.enabled());
  EXPECT_FALSE(zombie.GetComponent<physics::CapsuleCollider>()->enabled());
  EXPECT_FALSE(headBox.enabled());
  EXPECT_TRUE(lootBox.enabled());
  const Vector3 at = zombie.transform().position();
  // The reference goes empty when the object is destroyed, so it can be tested safely after the
  // body is gone. After 1.5 of the 2 seconds it still holds, after 2.5 it does not.
  engine::Ref<GameObject> body(&zombie.gameObject());
  Seconds(1.5f);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->transform().position(), at);
  Seconds(1.0f);
  EXPECT_FALSE(body);
  // The kill is counted once, and the count outlives the body.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("EnemyKilled"), 1);
}

// Blind only while the first level's lesson is pending; a replay after it was won plays normally.
TEST_F(EnemyAITest, OnTheFirstLevelEnemiesStartBlindWhileItsLessonIsPending) {
  struct Case {
    int level, lesson;
    bool blind;
  };
  for (const Case c : {Case{1, 0, true}, Case{1, -1, false}, Case{2, 0, false}}) {
    // Both keys are written before the enemy is made, because the view is settled as it is
    // created: the check below reads it before a single frame has run.
    engine::PlayerPrefs::SetInt("LevelCount", c.level);
    engine::PlayerPrefs::SetInt("level1T", c.lesson);
    EnemyAI& zombie = Enemy({0.0f, 1.0f, 8.0f});
    EXPECT_EQ(zombie.fieldOfView == 0.0f, c.blind) << c.level << " " << c.lesson;
    Seconds(2.0f);
    EXPECT_EQ(static_cast<bool>(zombie.target), !c.blind) << c.level << " " << c.lesson;
    engine::Destroy(zombie.gameObject());
    Frames(1);
  }
}

TEST_F(EnemyAITest, OnTheFirstLevelAFireReportOpensTheirEyes) {
  GameObject& ui = Make("GameUI");
  ui.tag = "GameUI";
  auto& lesson = ui.AddComponent<gz::test::TutorialSpy>();
  for (int level : {1, 2}) {
    engine::PlayerPrefs::SetInt("LevelCount", level);
    // A fire report left from level 1 would otherwise still be there when the level 2 enemy
    // starts.
    lesson.reports.clear();
    EnemyAI& zombie = Enemy({0.0f, 1.0f, 8.0f});
    // On level 2 the view is set to 90, a value that is neither blind nor the usual 170. If the
    // report wrongly opened the eyes there too, the change to 170 would show.
    zombie.fieldOfView = level == 1 ? zombie.fieldOfView : 90.0f;
    Frames(2);
    lesson.reports.push_back(fps::PlayerAction::Fire);
    Frames(1);
    EXPECT_FLOAT_EQ(zombie.fieldOfView, level == 1 ? 170.0f : 90.0f) << level;
    engine::Destroy(zombie.gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace platform::ai
