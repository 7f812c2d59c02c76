// The dissolve effects: in when an enemy comes into play, out when it dies or the level is won.
#include "world/DestroyEnemies.h"

#include <gtest/gtest.h>

#include "platform/ai/EnemyAI.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/Renderer.h"
#include "support/SceneFixture.h"
#include "world/DesolvingSpawner.h"
#include "world/ReverseSpawn.h"

namespace gz::test {
namespace {
using platform::ai::EnemyDamage;
using platform::engine::GameObject;
using platform::engine::PlayerPrefs;

class DissolveTest : public SceneFixture {
 protected:
  // Makes a visible object whose material is named "Shared", so a test can tell whether an effect
  // works on that material or on its own.
  GameObject& Drawn(std::string_view name) {
    GameObject& g = Make(name);
    auto& mesh = g.AddComponent<platform::media::MeshRenderer>();
    mesh.material = &platform::media::Material::Create("Dissolve", "Shared");
    return g;
  }
  EnemyDamage& Enemy(GameObject& g) {
    auto& brain = g.AddComponent<platform::ai::EnemyAI>();
    // With its AI disabled the enemy does nothing by itself, and its health changes only through
    // what the test does.
    brain.SetEnabled(false);
    auto& health = g.AddComponent<EnemyDamage>();
    health.ai = &brain;
    return health;
  }
  // Reads the value from the material the renderer holds now, which shows that an effect's timer
  // reaches what is drawn.
  static float Shown(const GameObject& g) {
    return g.GetComponent<platform::media::MeshRenderer>()->material->GetFloat("_TimeOffs");
  }
};

TEST_F(DissolveTest, ADeadEnemyDissolvesOutAndIsCountedOnce) {
  GameObject& g = Drawn("EnemyDamage1");
  EnemyDamage& health = Enemy(g);
  auto& out = g.AddComponent<DestroyEnemies>();
  out.healthEnemies = &health;
  Frames(1);
  // Its own material: the shared one is never written.
  ASSERT_TRUE(out.m_Mat);
  EXPECT_NE(out.m_Mat->name, "Shared");
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(out.m_fTime, 0.0f);
  health.ApplyDamage(150.0f);
  Seconds(3.0f);
  EXPECT_TRUE(health.dead);
  // The kill-all test ends at the same -1 with no damage dealt, so this is a value set at death
  // and not what 150 damage left over.
  EXPECT_FLOAT_EQ(health.hitPoints, -1.0f);
  // The timer gains 0.1 per second, so 3 s give 0.3.
  EXPECT_NEAR(out.m_fTime, 0.3f, 0.01f);
  EXPECT_NEAR(Shown(g), out.m_fTime, 1e-6f);
  // 15 s from 0 to 1.5, then over again.
  Seconds(12.1f);
  // 3 s + 12.1 s is 15.1 s, just past the restart at 15 s, so the timer is back near 0.01. The
  // kill count below must stay at 1 even though the dissolve has begun again.
  EXPECT_LT(out.m_fTime, 0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 1);
}

TEST_F(DissolveTest, TheKillAllFlagKillsALivingEnemyAtOnce) {
  GameObject& g = Drawn("EnemyDamage1");
  EnemyDamage& health = Enemy(g);
  auto& out = g.AddComponent<DestroyEnemies>();
  out.healthEnemies = &health;
  GameObject& bare = Drawn("NoHealth");
  // No healthEnemies is linked here: the component has to cope without one.
  auto& without = bare.AddComponent<DestroyEnemies>();
  Seconds(1.0f);
  EXPECT_FALSE(health.dead);
  EXPECT_FLOAT_EQ(without.m_fTime, 0.0f);
  EnemyDamage::killAll = true;
  Frames(1);
  EXPECT_TRUE(health.dead);
  EXPECT_FLOAT_EQ(health.hitPoints, -1.0f);
  EXPECT_GT(out.m_fTime, 0.0f);
  EXPECT_GT(without.m_fTime, 0.0f);  // no death check, but the dissolve runs
  // The enemy is already dead when the flag is cleared; ten more frames must not count it a second
  // time.
  EnemyDamage::killAll = false;
  Frames(10);
  EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 1);
}

TEST_F(DissolveTest, SpawnEffectsRunFromOneDownToZero) {
  GameObject& enemy = Drawn("Zombie");
  auto& reverse = enemy.AddComponent<ReverseSpawn>();
  GameObject& prop = Drawn("Barrel");
  auto& plain = prop.AddComponent<DesolvingSpawner>();
  Frames(1);
  Seconds(5.0f);
  // Both run down from 1 at 0.1 per second: 1 - 5 * 0.1 = 0.5.
  EXPECT_NEAR(reverse.m_fTime, 0.5f, 0.01f);
  EXPECT_NEAR(plain.m_fTime, 0.5f, 0.01f);
  // The frame that reaches 0 is set to exactly 0, once; after it the value keeps falling.
  while (reverse.once) Frames(1);
  EXPECT_FLOAT_EQ(reverse.m_fTime, 0.0f);
  EXPECT_NEAR(platform::engine::Time::time(), 10.0f, 0.05f);
  Seconds(2.0f);
  EXPECT_NEAR(reverse.m_fTime, -0.2f, 0.01f);
  EXPECT_NEAR(Shown(enemy), reverse.m_fTime, 1e-6f);
  // Here the two effects part: this one stays at 0, while ReverseSpawn has gone on to -0.2 in the
  // same 2 s.
  EXPECT_FLOAT_EQ(plain.m_fTime, 0.0f);
  EXPECT_FLOAT_EQ(Shown(prop), 0.0f);
}

TEST_F(DissolveTest, AnEnemyWithBothEffectsShowsTheDissolveInAndOut) {
  // The scenes' enemies carry the spawn and the death effect on one renderer: both drive what it draws.
  GameObject& g = Drawn("EnemyDamage1");
  EnemyDamage& health = Enemy(g);
  auto& in = g.AddComponent<ReverseSpawn>();
  auto& out = g.AddComponent<DestroyEnemies>();
  out.healthEnemies = &health;
  Frames(1);
  EXPECT_EQ(in.m_Mat.Get(), out.m_Mat.Get());
  Seconds(5.0f);
  EXPECT_NEAR(Shown(g), 0.5f, 0.01f);
  health.ApplyDamage(150.0f);
  Seconds(3.0f);
  EXPECT_NEAR(Shown(g), out.m_fTime, 1e-6f);
  EXPECT_NEAR(out.m_fTime, 0.3f, 0.01f);
  // A copy of the started enemy dissolves in on its own material, not on its original's.
  GameObject& copy = platform::engine::Instantiate(g);
  Frames(1);
  auto* copyIn = copy.GetComponent<ReverseSpawn>();
  ASSERT_NE(copyIn, nullptr);
  EXPECT_NE(copyIn->m_Mat.Get(), in.m_Mat.Get());
  EXPECT_EQ(copyIn->m_Mat.Get(), copy.GetComponent<DestroyEnemies>()->m_Mat.Get());
}

}  // namespace
}  // namespace gz::test
