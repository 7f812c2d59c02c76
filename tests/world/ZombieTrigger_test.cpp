// The pod: opened by an enemy standing in it at most every 8 s, closed by a leave at most every 5 s.
#include "world/ZombieTrigger.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;

TEST(ZombieTriggerTest, OpensAndClosesForEnemiesOnly) {
  platform::engine::Engine engine;
  GameObject& pod = GameObject::Create("ZombieTrigger1");
  pod.AddComponent<platform::physics::BoxCollider>().isTrigger = true;
  pod.AddComponent<platform::physics::Rigidbody>().isKinematic = true;
  auto& door = GameObject::Create("podAnimator").AddComponent<platform::media::Animator>();
  auto& trigger = pod.AddComponent<ZombieTrigger>();
  trigger.podAnimator = &door;
  GameObject& zombie = GameObject::Create("Zombie");
  zombie.layer = 13;
  zombie.transform().SetPosition({50.0f, 0.0f, 0.0f});  // away from the pod: only forced entries count
  auto& body = zombie.AddComponent<platform::physics::BoxCollider>();
  GameObject& player = GameObject::Create("Player");
  player.layer = 11;
  player.transform().SetPosition({-50.0f, 0.0f, 0.0f});
  auto& other = player.AddComponent<platform::physics::BoxCollider>();
  engine.StepFrames(1);
  auto& world = engine.GetModule<platform::physics::PhysicsWorld>();
  auto& volume = *pod.GetComponent<platform::physics::BoxCollider>();

  world.ForceTriggerEnter(other, volume);
  engine.StepFrames(3);
  EXPECT_FALSE(door.GetBool("state"));
  world.ForceTriggerExit(other, volume);

  world.ForceTriggerEnter(body, volume);
  engine.StepFrames(2);
  EXPECT_TRUE(door.GetBool("state"));
  EXPECT_FALSE(trigger.stay);
  world.ForceTriggerExit(body, volume);
  EXPECT_FALSE(door.GetBool("state"));
  EXPECT_FALSE(trigger.exit);
  // Back in at once: the open waits out its 8 s.
  world.ForceTriggerEnter(body, volume);
  engine.StepSeconds(7.5f);
  EXPECT_FALSE(door.GetBool("state"));
  engine.StepSeconds(0.6f);
  EXPECT_TRUE(door.GetBool("state"));
  EXPECT_TRUE(trigger.exit);  // 5 s after the leave
}

}  // namespace
}  // namespace gz::test
