/*
 * Tests physics callbacks from end to end: objects move in a scene, frames run, and a log on each
 * object records what it heard. TriggerTest starts with a ball out of reach of a trigger zone; its
 * tests move the ball with MoveBody, run Frames and compare the logs. Take returns the calls and
 * empties the log, so each check covers only what came after the one before. Later tests force
 * contacts by hand or let a ball fall onto a floor.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsCallbackLog.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::Vector3;
using platform::physics::BoxCollider;
using platform::physics::PhysicsWorld;
using platform::physics::Rigidbody;
using platform::physics::SphereCollider;
using Calls = std::vector<std::string>;

// A trigger volume two units wide at the origin and a body (a ball on a kinematic Rigidbody) five
// units away; both objects log their callbacks.
class TriggerTest : public SceneFixture {
 protected:
  // trigger and body are references, so they must be bound in the initializer list, which runs in
  // the order the members are declared. The zone's collider is added before the ball's, and a test
  // below relies on the zone hearing its enter first.
  TriggerTest() : trigger(Make("Trigger")), body(Make("Body")) {
    zone = &trigger.AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = Vector3(2.0f);
    zoneLog = &trigger.AddComponent<PhysicsCallbackLog>();
    // Set before the collider is added, so the ball is never inside the zone while the fixture is
    // being built.
    body.transform().localPosition = {5, 0, 0};
    ball = &body.AddComponent<SphereCollider>();
    // A Rigidbody is needed because two lone colliders do not trigger each other. Kinematic keeps
    // gravity from moving it, so only MoveBody does.
    body.AddComponent<Rigidbody>().isKinematic = true;
    bodyLog = &body.AddComponent<PhysicsCallbackLog>();
  }
  // Only writes the transform. The callbacks follow when the next frame runs, so a test must call
  // Frames before it reads the logs.
  void MoveBody(float x) { body.transform().localPosition = {x, 0, 0}; }
  PhysicsWorld& World() { return engine.GetModule<PhysicsWorld>(); }

  engine::GameObject& trigger;
  engine::GameObject& body;
  // These pointers refer to components that belong to the two objects. They are not owned here and
  // must not be used once their object is destroyed.
  BoxCollider* zone;
  SphereCollider* ball;
  PhysicsCallbackLog* zoneLog;
  PhysicsCallbackLog* bodyLog;
};

TEST_F(TriggerTest, EnterStayExitReachBothObjectsAsTheBodyMovesInAndOut) {
  Frames(2);
  EXPECT_EQ(zoneLog->Take(), Calls{});
  MoveBody(0.5f);
  Frames(1);
  EXPECT_EQ(zoneLog->Take(), Calls{"enter Body"});
  EXPECT_EQ(bodyLog->Take(), Calls{"enter Trigger"});
  // One frame gives one stay, so the number of stays below equals the number of frames.
  Frames(3);
  EXPECT_EQ(zoneLog->Take(), (Calls{"stay Body", "stay Body", "stay Body"}));
  EXPECT_EQ(bodyLog->Take(), (Calls{"stay Trigger", "stay Trigger", "stay Trigger"}));
  MoveBody(1.4f);  // still touching the face at 1
  Frames(1);
  EXPECT_EQ(zoneLog->Take(), Calls{"stay Body"});
  EXPECT_EQ(bodyLog->Take(), Calls{"stay Trigger"});
  // The ball's radius is 0.5. At 1.4 its near side is at 0.9, inside the zone's face at 1; at 1.6
  // it is at 1.1, clear of it.
  MoveBody(1.6f);
  Frames(1);
  EXPECT_EQ(zoneLog->Take(), Calls{"exit Body"});
  EXPECT_EQ(bodyLog->Take(), Calls{"exit Trigger"});
  Frames(2);
  EXPECT_EQ(zoneLog->Take(), Calls{});
  EXPECT_EQ(bodyLog->Take(), Calls{});
}

TEST_F(TriggerTest, ColliderWithoutAnyRigidbodyDoesNotTrigger) {
  auto& prop = Make("Prop");
  // The prop sits at the origin, well inside the zone, so the missing Rigidbody is the only reason
  // for the silence.
  prop.AddComponent<SphereCollider>();
  auto& propLog = prop.AddComponent<PhysicsCallbackLog>();
  Frames(3);
  EXPECT_EQ(propLog.calls, Calls{});
  EXPECT_EQ(zoneLog->calls, Calls{});
}

TEST_F(TriggerTest, CallbacksAlsoReachTheRigidbodyObjectOfAChildCollider) {
  auto& rig = Make("Rig");
  // Starts five units up, so the hand is clear of the zone until the rig is moved down.
  rig.transform().localPosition = {0, 5, 0};
  rig.AddComponent<Rigidbody>().isKinematic = true;
  auto& rigLog = rig.AddComponent<PhysicsCallbackLog>();
  auto& hand = Make("Hand", &rig);
  hand.AddComponent<SphereCollider>();
  auto& handLog = hand.AddComponent<PhysicsCallbackLog>();
  // The collider has no Rigidbody on its own object and takes the one on its parent.
  EXPECT_EQ(hand.GetComponent<SphereCollider>()->attachedRigidbody(), rig.GetComponent<Rigidbody>());
  rig.transform().localPosition = {0, 0, 0};
  Frames(1);
  EXPECT_EQ(handLog.calls, Calls{"enter Trigger"});
  // Both the collider's object and the object with the Rigidbody hear the enter. The zone hears it
  // once, named after the hand and not the rig.
  EXPECT_EQ(rigLog.calls, Calls{"enter Trigger"});
  EXPECT_EQ(zoneLog->Count("enter Hand"), 1);
}

TEST_F(TriggerTest, ColliderMovedUnderAnotherBodyReportsThroughThatBody) {
  auto& left = Make("Left");
  left.transform().localPosition = {0, 5, 0};
  left.AddComponent<Rigidbody>().isKinematic = true;
  auto& leftLog = left.AddComponent<PhysicsCallbackLog>();
  auto& right = Make("Right");
  right.transform().localPosition = {0, 10, 0};
  auto& rightBody = right.AddComponent<Rigidbody>();
  rightBody.isKinematic = true;
  auto& rightLog = right.AddComponent<PhysicsCallbackLog>();
  auto& hand = Make("Hand", &left);
  // This local hides the fixture's member of the same name, which is still five units away.
  auto& ball = hand.AddComponent<SphereCollider>();
  // Runs a frame while the hand is still under left, so what follows moves a collider that the
  // world has already stepped with.
  Frames(1);

  // With false the hand keeps its local position and lands on right itself. Keeping its world
  // position at y = 5 would leave it 5 below right, and it would miss the zone when right moves to
  // the origin.
  hand.transform().SetParent(&right.transform(), false);
  EXPECT_EQ(ball.attachedRigidbody(), &rightBody);
  right.transform().localPosition = {0, 0, 0};
  Frames(1);
  EXPECT_EQ(rightLog.Take(), Calls{"enter Trigger"});
  EXPECT_EQ(leftLog.calls, Calls{});

  hand.transform().SetParent(nullptr);  // a lone collider does not trigger
  EXPECT_EQ(ball.attachedRigidbody(), nullptr);
  Frames(1);
  // Whatever the frame of the detaching reported is thrown away unchecked. The point is that later
  // frames stay silent although the hand is still there.
  zoneLog->Take();
  Frames(2);
  EXPECT_EQ(zoneLog->Take(), Calls{});
  EXPECT_EQ(rightLog.Take(), Calls{});
}

TEST_F(TriggerTest, ColliderThatLeavesTheWorldGetsNoExit) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    std::function<void()> comeBack;
  };
  // Each case takes one side out of the world in a different way and then puts it back, with the
  // ball at the origin throughout.
  const Case cases[] = {
      {"collider disabled", [this] { ball->SetEnabled(false); }, [this] { ball->SetEnabled(true); }},
      {"object deactivated", [this] { body.SetActive(false); }, [this] { body.SetActive(true); }},
      {"trigger disabled", [this] { zone->SetEnabled(false); }, [this] { zone->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round begins by moving the ball in and ends with it out at five units and both logs
    // emptied, so no case depends on the one before.
    MoveBody(0.0f);
    Frames(2);
    EXPECT_EQ(zoneLog->Take(), (Calls{"enter Body", "stay Body"}));
    bodyLog->Take();
    c.leave();
    Frames(2);
    // The missing exit is deliberate behaviour to rely on: code that counts objects in a zone gets
    // no callback when one is disabled inside it.
    EXPECT_EQ(zoneLog->Take(), Calls{});
    EXPECT_EQ(bodyLog->Take(), Calls{});
    c.comeBack();
    Frames(1);
    EXPECT_EQ(zoneLog->Take(), Calls{"enter Body"});  // a fresh pair
    MoveBody(5.0f);
    Frames(1);
    EXPECT_EQ(zoneLog->Take(), Calls{"exit Body"});
    bodyLog->Take();
  }
}

TEST_F(TriggerTest, DestroyedBodyLeavesQuietly) {
  MoveBody(0.0f);
  Frames(1);
  zoneLog->Take();
  engine::Destroy(body);
  Frames(1);  // the body goes at the end of this frame, after its last stay
  EXPECT_EQ(zoneLog->Take(), Calls{"stay Body"});
  Frames(3);
  EXPECT_EQ(zoneLog->Take(), Calls{});
  // Only the zone's collider is left, so the destroyed ball is no longer counted.
  EXPECT_EQ(World().colliderCount(), 1u);
}

TEST_F(TriggerTest, ColliderDisabledByACallbackHearsNothingMore) {
  // The trigger entered the world first, so its side hears the enter first.
  zoneLog->onEnter = [this](platform::physics::Collider&) { ball->SetEnabled(false); };
  MoveBody(0.0f);
  Frames(2);
  EXPECT_EQ(zoneLog->calls, Calls{"enter Body"});
  // The ball's own enter was next in line but is dropped, because its collider was disabled while
  // the callbacks were being delivered. The second frame adds no stay for either side.
  EXPECT_EQ(bodyLog->calls, Calls{});
}

TEST_F(TriggerTest, NoCallbacksWhilePaused) {
  MoveBody(0.0f);
  Frames(1);
  zoneLog->Take();
  // With time standing still no physics step runs, so the frames below give no stays.
  engine::Time::SetTimeScale(0.0f);
  Frames(2);
  EXPECT_EQ(zoneLog->Take(), Calls{});
  engine::Time::SetTimeScale(1.0f);
  Frames(1);
  // The contact is remembered through the pause, so it resumes with a stay and not a second enter.
  EXPECT_EQ(zoneLog->Take(), Calls{"stay Body"});
}

TEST_F(TriggerTest, ForcedEnterStaysUntilForcedExit) {
  World().ForceTriggerEnter(*ball, *zone);  // five units apart
  // No frame has run yet, so a forced callback is delivered during the call itself.
  EXPECT_EQ(zoneLog->Take(), Calls{"enter Body"});
  EXPECT_EQ(bodyLog->Take(), Calls{"enter Trigger"});
  World().ForceTriggerEnter(*ball, *zone);  // already inside: no second enter
  EXPECT_EQ(zoneLog->Take(), Calls{});
  // The steps keep the pair inside although the shapes are five units apart; geometry alone would
  // have ended it with an exit in the first frame.
  Frames(2);
  EXPECT_EQ(zoneLog->Take(), (Calls{"stay Body", "stay Body"}));
  EXPECT_EQ(bodyLog->Take(), (Calls{"stay Trigger", "stay Trigger"}));
  World().ForceTriggerExit(*ball, *zone);
  EXPECT_EQ(zoneLog->Take(), Calls{"exit Body"});
  EXPECT_EQ(bodyLog->Take(), Calls{"exit Trigger"});
  Frames(2);
  EXPECT_EQ(zoneLog->Take(), Calls{});
}

TEST_F(TriggerTest, ForcedExitHoldsWhileTheShapesStillTouch) {
  MoveBody(0.0f);
  Frames(1);
  zoneLog->Take();
  World().ForceTriggerExit(*ball, *zone);
  EXPECT_EQ(zoneLog->Take(), Calls{"exit Body"});
  Frames(2);
  // The ball is still at the origin, but after a forced exit the pair may not enter again until a
  // step has found it apart.
  EXPECT_EQ(zoneLog->Take(), Calls{});
  MoveBody(5.0f);
  // This frame is what lifts the hold. Moving out and back without a frame between would go
  // unnoticed, and no enter would follow.
  Frames(1);
  MoveBody(0.0f);
  Frames(1);
  EXPECT_EQ(zoneLog->Take(), Calls{"enter Body"});
}

TEST_F(TriggerTest, ForcedEnterNeedsBothCollidersInTheWorld) {
  // Disabling the collider takes it out of the world, so the forced enter calls nobody and leaves
  // a log line instead.
  ball->SetEnabled(false);
  World().ForceTriggerEnter(*ball, *zone);
  EXPECT_EQ(zoneLog->calls, Calls{});
  EXPECT_TRUE(Logged("ForceTriggerEnter"));
}

TEST_F(TriggerTest, ForcedCollisionEnterReachesBothOnce) {
  auto& wall = Make("Wall");
  // Nine units away along z, so the shapes cannot meet and the only possible source of a collision
  // is the forced call.
  wall.transform().localPosition = {0, 0, 9};
  auto& wallCollider = wall.AddComponent<BoxCollider>();
  auto& wallLog = wall.AddComponent<PhysicsCallbackLog>();
  World().ForceCollisionEnter(*ball, wallCollider);
  EXPECT_EQ(bodyLog->Take(), Calls{"collision Wall"});
  EXPECT_EQ(wallLog.Take(), Calls{"collision Body"});
  // The collision handed to one side names the collider of the other side.
  EXPECT_EQ(bodyLog->lastCollision.collider, &wallCollider);
  Frames(2);
  // A collision is reported once, on enter. Later steps add neither a stay nor an exit, unlike a
  // forced trigger.
  EXPECT_EQ(bodyLog->Take(), Calls{});
  EXPECT_EQ(wallLog.Take(), Calls{});
}

// A ball dropped on a floor: one collision enter on each side, with the speed of the fall, and none
// while it rests there.
TEST_F(SceneFixture, FallingBodyReportsOneCollisionWithTheFloor) {
  auto& floor = Make("Floor");
  // The floor is 1 high and centred at −0.5, which puts its top face at y = 0. The ball, of radius
  // 0.5, starts at 2 and so falls 1.5 before it touches.
  floor.transform().localPosition = {0, -0.5f, 0};
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  auto& floorLog = floor.AddComponent<PhysicsCallbackLog>();
  auto& ball = Make("Ball");
  ball.transform().localPosition = {0, 2, 0};
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  auto& ballLog = ball.AddComponent<PhysicsCallbackLog>();

  // The fall takes about 0.55 seconds. The rest of the time the ball lies on the floor, where a
  // contact that flickered would show up as a second collision.
  Seconds(2.0f);
  EXPECT_EQ(ballLog.calls, Calls{"collision Floor"});
  EXPECT_EQ(floorLog.calls, Calls{"collision Ball"});
  EXPECT_GT(ballLog.lastCollision.relativeVelocity.y, 4.0f);  // the floor came up at ~5.4 m/s
  // Each side sees the other's velocity relative to its own: for the ball the floor comes up, for
  // the floor the ball comes down, so the signs are opposite.
  EXPECT_LT(floorLog.lastCollision.relativeVelocity.y, -4.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);  // resting on the floor
}

}  // namespace
}  // namespace gz::test
