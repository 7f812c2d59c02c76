/*
 * Checks that a hit on one body part reaches the body's single EnemyDamage scaled by that part's
 * multiplier, and that head hits add to a stored count. The torso and the head are separate
 * HitLocationDamage components that share one health value, so hits on either add up.
 */
#include "platform/ai/HitLocationDamage.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"

namespace platform::ai {
namespace {
using engine::PlayerPrefs;

class HitLocationDamageTest : public ::testing::Test {
 protected:
  HitLocationDamageTest()
      : body(engine::GameObject::Create("Soldier")),
        brain(body.AddComponent<ai::EnemyAI>()),
        health(body.AddComponent<ai::EnemyDamage>()),
        torso(body.AddComponent<HitLocationDamage>()),
        head(engine::GameObject::Create("Head", &body.transform()).AddComponent<HitLocationDamage>()) {
    head.damageMultiplier = 2.0f;
    head.Awake();  // refs found from the parent, as in a built scene
  }
  // The engine is declared first because members are initialised in declaration order. It must
  // exist before the first GameObject::Create below and outlive the references.
  engine::Engine run;
  engine::GameObject& body;
  ai::EnemyAI& brain;
  ai::EnemyDamage& health;
  HitLocationDamage& torso;
  HitLocationDamage& head;
};

TEST_F(HitLocationDamageTest, ScalesTheDamageByTheBodyPart) {
  torso.ApplyDamage(10.0f);
  EXPECT_FLOAT_EQ(health.hitPoints, 90.0f);
  // The torso took 10 from 100, and the head takes 10 × 2 = 20 from the same health, leaving 70.
  head.ApplyDamage(10.0f);
  EXPECT_FLOAT_EQ(health.hitPoints, 70.0f);
}

TEST_F(HitLocationDamageTest, CountsHeadShotsWhileTheAIIsActive) {
  torso.ApplyDamage(1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("HeadShots"), 0);
  head.ApplyDamage(1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("HeadShots"), 1);
  head.ApplyDamage(100.0f);  // the killing shot still counts
  EXPECT_EQ(PlayerPrefs::GetInt("HeadShots"), 2);
  EXPECT_FALSE(brain.active);
  // The brain went inactive with the shot before, so a further hit no longer adds to the count.
  head.ApplyDamage(1.0f);  // a corpse
  EXPECT_EQ(PlayerPrefs::GetInt("HeadShots"), 2);
}

TEST(CountHeadShots, AddsOnlyPositiveCounts) {
  engine::Engine run;
  fps::CountHeadShots(3);
  fps::CountHeadShots(0);
  fps::CountHeadShots(-2);
  // Zero and -2 are ignored; adding them blindly would leave 1.
  EXPECT_EQ(PlayerPrefs::GetInt("HeadShots"), 3);
}

}  // namespace
}  // namespace platform::ai
