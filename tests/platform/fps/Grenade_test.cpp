/*
 * Blows up a grenade among enemies made of two hit locations and checks when the blast comes, whom
 * it hurts and what is left in the scene. Stepping time burns the fuse; hit points and lookups by
 * name show the result.
 */
#include "platform/fps/Grenade.h"

#include <gtest/gtest.h>

#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace platform::fps {
namespace {
using ai::HitLocationDamage;
using engine::GameObject;

class GrenadeTest : public gz::test::SceneFixture {
 protected:
  // An enemy at x with two hit locations on the enemy layer.
  ai::EnemyDamage& Enemy(float x) {
    GameObject& root = Make("Enemy");
    root.transform().localPosition = {x, 0.0f, 0.0f};
    auto& enemy = root.AddComponent<ai::EnemyDamage>();
    enemy.hitPoints = 500.0f;
    // Both parts double damage, so a blast that used the multiplier or counted each part would
    // take 200 or 400 instead of 100.
    for (const char* part : {"Head", "Body"}) {
      GameObject& g = Make(part, &root);
      g.layer = 13;
      g.AddComponent<physics::SphereCollider>();
      g.AddComponent<HitLocationDamage>().damageMultiplier = 2.0f;
    }
    return enemy;
  }
  Grenade& Throw() {
    GameObject& g = Make("Grenade");
    auto& grenade = g.AddComponent<Grenade>();
    grenade.fuse = 2.0f;
    grenade.radius = 5.0f;
    grenade.damage = 100.0f;
    auto& burst = Make("Explosion", &g).AddComponent<media::ParticleSystem>();
    burst.emissionRate = 30.0f;
    grenade.explosion = &burst;
    return grenade;
  }
};

TEST_F(GrenadeTest, ExplodesAfterItsFuseAndDamagesEachEnemyInRangeOnce) {
  auto& near = Enemy(3.0f);
  auto& far = Enemy(12.0f);
  Grenade& grenade = Throw();
  auto& burst = *grenade.explosion.Get();
  Seconds(1.9f);
  EXPECT_FALSE(grenade.exploded);
  EXPECT_FLOAT_EQ(near.hitPoints, 500.0f);
  Seconds(0.2f);
  // Two hit locations touched: one hit, without the head multiplier.
  EXPECT_FLOAT_EQ(near.hitPoints, 400.0f);
  EXPECT_FLOAT_EQ(far.hitPoints, 500.0f);
  EXPECT_EQ(burst.emittedTotal, 30);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Grenade"), nullptr);  // gone after the blast
  // The effect was made as the grenade's child, yet it must outlive the grenade to be seen; it
  // goes later by itself.
  EXPECT_NE(GameObject::Find("Explosion"), nullptr);
  Seconds(2.1f);
  EXPECT_EQ(GameObject::Find("Explosion"), nullptr);
}

TEST_F(GrenadeTest, ExplodesOnlyOnce) {
  auto& enemy = Enemy(1.0f);
  Grenade& grenade = Throw();
  Frames(1);
  grenade.Explode();
  grenade.Explode();
  // Three seconds run past the 2 s fuse, so a blast from the fuse after the two calls would show
  // too: 500 - 100 = 400.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 400.0f);
}

}  // namespace
}  // namespace platform::fps
