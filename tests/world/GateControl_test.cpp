// The sliding gate and its proximity volume: leaves apart along the axis, dropped requests while
// a movement runs, and the sound of each movement.
#include "world/GateControl.h"

#include <gtest/gtest.h>

#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"
#include "world/GateTrigger.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::Vector3;

// Compares each axis with a small tolerance, since the turned gate's positions come out of
// rotation arithmetic and are not exact.
void ExpectNear(const Vector3& got, const Vector3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

class GateControlTest : public SceneFixture {
 protected:
  // A gate at (10, 0, 0) turned 90° about the vertical, sliding along its local x.
  void Build(bool withRight = true) {
    GameObject& g = Make("GateControl1");
    g.transform().SetPosition({10.0f, 0.0f, 0.0f});
    g.transform().SetRotation(platform::engine::math::Euler({0.0f, 90.0f, 0.0f}));
    g.AddComponent<platform::physics::Rigidbody>().isKinematic = true;
    source = &g.AddComponent<platform::media::AudioSource>();
    gate = &g.AddComponent<GateControl>();
    // The gate's fields are filled in before the first frame, because its set-up then takes the
    // end points and the trigger from them.
    gate->direction = {1.0f, 0.0f, 0.0f};
    left = &Make("leftDoor", &g);
    // This is a world position set after parenting, so the gate's own turn does not move it: the
    // leaves stand 1 unit apart along world z.
    left->transform().SetPosition({10.0f, 1.0f, 0.5f});
    gate->leftDoor = &left->transform();
    if (withRight) {
      right = &Make("rightDoor", &g);
      right->transform().SetPosition({10.0f, 1.0f, -0.5f});
      gate->rightDoor = &right->transform();
    }
    gate->soundfxOpen = &platform::media::AudioClip::Get("gateOpen");
    gate->soundfxClose = &platform::media::AudioClip::Get("gateClose");
    GameObject& b = Make("Player");
    // Far outside the trigger's radius of 2, so the volume sees only the enter and exit events
    // that a test forces.
    b.transform().SetPosition({-50.0f, 0.0f, 0.0f});
    body = &b.AddComponent<platform::physics::BoxCollider>();
    Frames(1);
    // The gate makes its "Trigger" child during the frame above, so the lookup cannot come
    // earlier.
    trigger = gate->transform().Find("Trigger")->GetComponent<platform::physics::SphereCollider>();
  }
  platform::physics::PhysicsWorld& World() { return engine.GetModule<platform::physics::PhysicsWorld>(); }
  // Counts the log entries of one clip by address, which relies on AudioClip::Get returning the
  // same object for the same name.
  int Played(std::string_view clip) {
    int n = 0;
    for (const auto& p : engine.GetModule<platform::media::SoundLog>().played)
      n += p.clip == &platform::media::AudioClip::Get(clip);
    return n;
  }

  GateControl* gate = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  platform::media::AudioSource* source = nullptr;
  platform::physics::BoxCollider* body = nullptr;
  platform::physics::SphereCollider* trigger = nullptr;
};

TEST_F(GateControlTest, SetUpPutsTheEndPointsApartAndTheTriggerAboveTheGate) {
  Build();
  // Local x turned 90° about the vertical is world -z.
  ExpectNear(gate->closedLeft, {10.0f, 1.0f, 0.5f});
  // The left leaf slides against the direction and the right leaf along it, 2.7 units each: 0.5
  // becomes 3.2 and -0.5 becomes -3.2.
  ExpectNear(gate->openLeft, {10.0f, 1.0f, 0.5f + 2.7f});
  ExpectNear(gate->closedRight, {10.0f, 1.0f, -0.5f});
  ExpectNear(gate->openRight, {10.0f, 1.0f, -0.5f - 2.7f});
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger);
  EXPECT_FLOAT_EQ(trigger->radius, 2.0f);
  ExpectNear(trigger->transform().position(), {10.0f, 1.0f, 0.0f});
  ASSERT_NE(trigger->GetComponent<GateTrigger>(), nullptr);
  EXPECT_EQ(trigger->GetComponent<GateTrigger>()->gate.Get(), gate);
}

TEST_F(GateControlTest, WithoutAddTriggerNoVolumeIsMade) {
  GameObject& g = Make("GateControl1");
  auto& bare = g.AddComponent<GateControl>();
  // Must be cleared before the first frame, when the volume would be made. This gate has no leaves
  // either, and its set-up has to cope with that.
  bare.addTrigger = false;
  Frames(1);
  EXPECT_EQ(g.transform().childCount(), 0);
}

TEST_F(GateControlTest, OpensAndClosesWithinItsTime) {
  Build();
  // The event travels through GateTrigger to the gate, which starts its movement and sound at
  // once, before any frame has run.
  World().ForceTriggerEnter(*body, *trigger);
  EXPECT_TRUE(gate->inTransition);
  EXPECT_EQ(Played("gateOpen"), 1);
  Seconds(0.5f);
  // open turns true at the end of the movement, not at its start: still false after 0.5 s, true
  // after 1.1 s.
  EXPECT_FALSE(gate->open);
  Seconds(0.6f);
  EXPECT_TRUE(gate->open);
  EXPECT_FALSE(gate->inTransition);
  ExpectNear(left->transform().position(), gate->openLeft);
  ExpectNear(right->transform().position(), gate->openRight);

  World().ForceTriggerExit(*body, *trigger);
  EXPECT_EQ(Played("gateClose"), 1);
  Seconds(1.1f);
  EXPECT_FALSE(gate->open);
  ExpectNear(left->transform().position(), gate->closedLeft);
  ExpectNear(right->transform().position(), gate->closedRight);
}

TEST_F(GateControlTest, LeavingWithinTheOpeningLeavesTheGateOpen) {
  Build();
  World().ForceTriggerEnter(*body, *trigger);
  Seconds(0.3f);
  World().ForceTriggerExit(*body, *trigger);  // dropped: the opening still runs
  Seconds(1.0f);
  // Since the exit was dropped and not kept for later, nothing closes the gate once the opening
  // ends.
  EXPECT_TRUE(gate->open);
  EXPECT_EQ(Played("gateClose"), 0);
  ExpectNear(left->transform().position(), gate->openLeft);

  // The next entry replays the opening, sound included, without moving anything.
  World().ForceTriggerEnter(*body, *trigger);
  EXPECT_EQ(Played("gateOpen"), 2);
  // The replayed opening takes its full time again and would drop an exit that came within it, so
  // the test waits it out before leaving.
  Seconds(1.1f);
  ExpectNear(left->transform().position(), gate->openLeft);
  World().ForceTriggerExit(*body, *trigger);
  Seconds(1.1f);
  EXPECT_FALSE(gate->open);
  ExpectNear(left->transform().position(), gate->closedLeft);
}

TEST_F(GateControlTest, OneLeafMovesAloneAndHalfTheTimeHalvesTheMovement) {
  Build(/*withRight=*/false);
  // Set after the set-up frame, so the movement must take its duration when it starts. The checks
  // at 0.4 s and 0.55 s lie on either side of 0.5 s.
  gate->time = 0.5f;
  gate->Open();
  Seconds(0.4f);
  EXPECT_FALSE(gate->open);
  Seconds(0.15f);
  EXPECT_TRUE(gate->open);
  ExpectNear(left->transform().position(), gate->openLeft);
}

TEST_F(GateControlTest, ZeroTimeFinishesInOneFrame) {
  Build();
  gate->time = 0.0f;
  gate->Open();
  // No frame has run yet: Open itself has put the leaf at its end point, and only the open flag
  // waits for the next frame.
  ExpectNear(left->transform().position(), gate->openLeft);
  Frames(1);
  EXPECT_TRUE(gate->open);
}

TEST_F(GateControlTest, NoSoundWithoutAClip) {
  Build();
  // Without a clip the sound is left out, but the movement must still start.
  gate->soundfxOpen = {};
  gate->Open();
  EXPECT_EQ(Played("gateOpen"), 0);
  EXPECT_TRUE(gate->inTransition);
}

}  // namespace
}  // namespace gz::test
