// The pickups and the small world components: fuel, supplies, practice health, clean-up,
// particle sound and remote fields.
#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "story/DialogueController.h"
#include "support/SceneFixture.h"
#include "world/Destroyer.h"
#include "world/EnemyHealth.h"
#include "world/FuelPick.h"
#include "world/HealthSystem1.h"
#include "world/ParticleSound.h"
#include "world/RemoteField.h"
#include "world/SelfDestroy.h"
#include "world/SuppliesPickUp.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
namespace physics = platform::physics;
using engine::GameObject;
using engine::PlayerPrefs;

class PickupsTest : public SceneFixture {
 protected:
  // Makes a tagged body to hand to the forced contact calls. It stands at x = 100, away from the
  // objects under test, so contacts come from those calls and not from overlap, and being
  // kinematic it is not moved by gravity.
  physics::Collider& Body(std::string_view tag) {
    GameObject& g = Make(std::string(tag) + "Body");
    g.tag = std::string(tag);
    g.transform().localPosition = {100.0f, 0.0f, 0.0f};
    auto& c = g.AddComponent<physics::CapsuleCollider>();
    g.AddComponent<physics::Rigidbody>().isKinematic = true;
    return c;
  }
  // Gives an object the collider a pickup is touched through. Pass true when the test forces
  // trigger entries and false when it forces collisions.
  physics::Collider& Touchable(GameObject& g, bool trigger) {
    auto& c = g.AddComponent<physics::BoxCollider>();
    c.isTrigger = trigger;
    g.AddComponent<physics::Rigidbody>().isKinematic = true;
    return c;
  }
  physics::PhysicsWorld& World() { return engine.GetModule<physics::PhysicsWorld>(); }
};

TEST_F(PickupsTest, FuelIsTakenHalfASecondAfterThePlayerWalksIn) {
  auto& dialogue = Make("InGameUI").AddComponent<DialogueController>();
  GameObject& can = Make("FuelPick1");
  physics::Collider& volume = Touchable(can, true);
  auto& fuel = can.AddComponent<FuelPick>();
  fuel.dialogue = &dialogue;
  physics::Collider& enemy = Body("Flesh");
  physics::Collider& player = Body("Player");
  Frames(1);
  // The wrong tag goes first. The full second that follows is twice the pickup delay, so a
  // countdown started by this body would have removed the can before the next check.
  World().ForceTriggerEnter(enemy, volume);
  Seconds(1.0f);
  EXPECT_TRUE(can.activeSelf());
  World().ForceTriggerEnter(player, volume);
  // 0.45 s is just short of the half second, and the further 0.1 s brings the total to 0.55 s,
  // just past it. The count must change together with the can vanishing, not at the moment of
  // entry.
  Seconds(0.45f);
  EXPECT_TRUE(can.activeSelf());
  EXPECT_EQ(FuelPick::pickBomb.Get(), 0);
  Seconds(0.1f);
  EXPECT_FALSE(can.activeSelf());
  EXPECT_EQ(FuelPick::pickBomb.Get(), 1);
  EXPECT_EQ(DialogueController::objectiveNumber.Get(), 2);
}

TEST_F(PickupsTest, ASupplyCrateCountsOnceForThePlayer) {
  GameObject& crate = Make("SuppliesPickUp1");
  physics::Collider& box = Touchable(crate, false);
  crate.AddComponent<platform::media::AudioSource>();
  auto& supplies = crate.AddComponent<SuppliesPickUp>();
  supplies.pickUpSound = &platform::media::AudioClip::Get("pickUpSound");
  physics::Collider& enemy = Body("Flesh");
  physics::Collider& player = Body("Player");
  Frames(1);
  // The test never assigns `mainAudio`, so the component has to have filled it by the end of its
  // first frame.
  EXPECT_TRUE(supplies.mainAudio);
  World().ForceCollisionEnter(enemy, box);
  Frames(1);
  EXPECT_TRUE(crate.activeSelf());
  World().ForceCollisionEnter(player, box);
  Frames(1);
  // The crate is switched off rather than destroyed, which is why `supplies` can still be read for
  // its clip below.
  EXPECT_FALSE(crate.activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Supplies"), 1);
  EXPECT_TRUE(engine.GetModule<platform::media::SoundLog>().WasPlayed(supplies.pickUpSound.Get()));
}

TEST_F(PickupsTest, PracticeHealthShowsDeathOnceItIsGone) {
  GameObject& target = Make("Target");
  auto& animation = target.AddComponent<platform::media::Animation>();
  auto& health = target.AddComponent<EnemyHealth>();
  health.Health = 5.0f;
  Frames(1);
  EXPECT_EQ(animation.played.back(), "Idle");
  // Takes exactly what is left, 5 - 5 = 0, so this pins the boundary: zero health already counts
  // as dead.
  health.GetDamage(5);
  Frames(1);
  EXPECT_EQ(animation.played.back(), "Death");
  auto& hs = target.AddComponent<HealthSystem1>();
  Frames(1);
  // The 20 is this component's own starting value, unaffected by the drained EnemyHealth on the
  // same object.
  EXPECT_EQ(hs.health, 20);
}

TEST_F(PickupsTest, CleanUpComponentsRemoveTheirObjectOnTime) {
  GameObject& a = Make("A");
  a.AddComponent<Destroyer>().destroyTime = 2.0f;
  GameObject& b = Make("B");
  b.AddComponent<SelfDestroy>();  // one second
  // A Ref turns false once its object is destroyed, while using the plain references `a` and `b`
  // after that would be invalid.
  engine::Ref<GameObject> ra(&a);
  engine::Ref<GameObject> rb(&b);
  // The checks fall at 0.9 s, 1.1 s and 2.1 s, on either side of the one-second limit and just
  // after the two-second one. The middle check also shows that removing one object leaves the
  // other in place.
  Seconds(0.9f);
  EXPECT_TRUE(rb);
  Seconds(0.2f);
  EXPECT_FALSE(rb);
  EXPECT_TRUE(ra);
  Seconds(1.0f);
  EXPECT_FALSE(ra);
}

TEST_F(PickupsTest, ParticleSoundPlaysInFramesWithBirths) {
  GameObject& g = Make("Sparks");
  auto& audio = g.AddComponent<platform::media::AudioSource>();
  auto& emitter = g.AddComponent<platform::media::ParticleSystem>();
  auto& sound = g.AddComponent<ParticleSound>();
  sound.OnBirthSound = &platform::media::AudioClip::Get("spark");
  sound.emitter = &emitter;
  auto& log = engine.GetModule<platform::media::SoundLog>();
  Frames(1);
  EXPECT_FALSE(log.WasPlayed(sound.OnBirthSound.Get()));
  // The count rises from 0 to 3 between two frames, which is what the component has to notice as
  // births.
  emitter.Emit(3);
  Frames(1);
  EXPECT_EQ(audio.clip.Get(), sound.OnBirthSound.Get());
  EXPECT_TRUE(log.WasPlayed(sound.OnBirthSound.Get()));
  EXPECT_EQ(sound.particleNum, 3);
  // Without this the earlier play would still be in the log and the last check would fail. The two
  // frames after it cover an unchanged count, 3 to 3, and a falling one, 3 to 0.
  log.Clear();
  Frames(1);  // no births
  emitter.Clear();
  Frames(1);  // fewer particles
  EXPECT_FALSE(log.WasPlayed(sound.OnBirthSound.Get()));
  EXPECT_EQ(sound.particleNum, 0);
}

TEST_F(PickupsTest, RemoteFieldsReadAndWriteByName) {
  GameObject& g = Make("Target");
  auto& target = g.AddComponent<HealthSystem1>();
  auto& practice = g.AddComponent<EnemyHealth>();
  practice.Health = 7.5f;
  // The field is looked up by its name as text, so renaming the member in the component also means
  // changing the string here.
  RemoteIntHealth hp{&target, "health"};
  hp.Set(12);
  EXPECT_EQ(target.health, 12);
  EXPECT_EQ(hp.Get(), 12);
  RemoteFloatHealth f{&practice, "Health"};
  EXPECT_EQ(f.Get(), 7.5f);
  f.Set(1.0f);
  EXPECT_EQ(practice.Health, 1.0f);
  // Missing target, missing field, other type: zero, and writes do nothing.
  for (RemoteIntHealth missing : {RemoteIntHealth{nullptr, "health"}, RemoteIntHealth{&target, "hp"},
                                  RemoteIntHealth{&practice, "Health"}}) {
    // In the third case the float holds 1.0 at this point, so a read that converted it to int
    // would give 1. Getting 0 shows that the type must match exactly.
    EXPECT_EQ(missing.Get(), 0);
    // 99 differs from both stored values, 12 and 1.0, so a write that slipped through would show
    // in the checks after the loop.
    missing.Set(99);
  }
  EXPECT_EQ(target.health, 12);
  EXPECT_EQ(practice.Health, 1.0f);
}

}  // namespace
}  // namespace gz::test
