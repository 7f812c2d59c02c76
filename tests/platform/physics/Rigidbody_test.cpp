/*
 * Steps scenes with rigid bodies through a few frames and compares velocity and position with
 * values worked out by hand. RigidbodyTest supplies a ball without gravity or angular drag, so
 * that a push is the sole cause of its motion; the other tests build their own crates, carts and
 * floors. Forces and direct transform writes are made between frames, and their effect is read
 * after the next Frames or Seconds call. Several tests also cast a ray, to check that the collider
 * queries see has followed the body.
 */
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::Vector3;
using platform::physics::BoxCollider;
using platform::physics::ForceMode;
using platform::physics::Physics;
using platform::physics::PhysicsWorld;
using platform::physics::RaycastHit;
using platform::physics::Rigidbody;
using platform::physics::SphereCollider;

// Length of one simulated frame in seconds; at 1 m/s it is also the distance covered in a frame.
constexpr float kFrame = 1.0f / 60.0f;

// A floating ball of mass 2 at the origin.
class RigidbodyTest : public SceneFixture {
 protected:
  RigidbodyTest() : ball(Make("Ball")) {
    ball.AddComponent<SphereCollider>();
    rb = &ball.AddComponent<Rigidbody>();
    rb->mass = 2.0f;
    rb->useGravity = false;
    // With drag the spin would fall below the exact values the tests expect.
    rb->angularDrag = 0.0f;
  }
  engine::GameObject& ball;
  Rigidbody* rb;
};

TEST_F(RigidbodyTest, ImpulseAtAPointMovesAndSpins) {
  rb->AddForceAtPosition({0, 0, 2}, {1, 0, 0}, ForceMode::Impulse);
  Frames(1);
  // An impulse of 2 on a mass of 2 gives 1 m/s, wherever on the ball it is applied.
  EXPECT_NEAR(rb->velocity.z, 1.0f, 1e-4f);
  // (1,0,0) x (0,0,2) = (0,-2,0) over a ball's inertia 0.4 m r² = 0.2.
  EXPECT_NEAR(rb->angularVelocity.y, -10.0f, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().z, kFrame, 1e-4f);
  const Vector3 facing = ball.transform().forward();
  // One frame at 10 rad/s turns the ball by 0.167 rad, and cos 0.167 = 0.986.
  EXPECT_LT(facing.z, 0.99f);  // turned about y
  EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
  Frames(1);
  EXPECT_NEAR(ball.transform().position().z, 2 * kFrame, 1e-4f);  // no force is applied twice
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
  struct Case {
    ForceMode mode;
    Vector3 value;
  };
  // Each one gives the 2 kg ball 1 m/s in one 1/60 s step.
  const Case cases[] = {{ForceMode::Force, {0, 0, 120}},
                        {ForceMode::Acceleration, {0, 0, 60}},
                        {ForceMode::Impulse, {0, 0, 2}},
                        {ForceMode::VelocityChange, {0, 0, 1}}};
  // Over one step a force of 120 gives 120 / 60 / 2 = 1, an acceleration of 60 gives 60 / 60 = 1,
  // an impulse of 2 gives 2 / 2 = 1, and a velocity change is taken as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Clears the speed left by the previous case, which would otherwise add up to 2 m/s and more.
    rb->velocity = Vector3(0.0f);
    Frames(1);
    rb->AddForce(c.value, c.mode);
    Frames(1);
    EXPECT_NEAR(rb->velocity.z, 1.0f, 1e-4f);
  }
}

TEST_F(RigidbodyTest, TorqueSpinsWithoutMoving) {
  // A velocity change skips the inertia and adds 3 rad/s; the impulse below is divided by it, 0.2
  // / 0.2 = 1, for 4 in total.
  rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 0.2f, 0}, ForceMode::Impulse);  // 1 rad/s more over the inertia 0.2
  Frames(1);
  EXPECT_NEAR(rb->angularVelocity.y, 4.0f, 1e-3f);
  EXPECT_NEAR(glm::length(ball.transform().position()), 0.0f, 1e-6f);
}

TEST_F(SceneFixture, KinematicBodyHoldsUntilReleased) {
  auto& crate = Make("Crate");
  crate.transform().localPosition = {0, 10, 0};
  crate.AddComponent<BoxCollider>();
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  // Must be dropped rather than stored: a push kept until the release would throw the crate
  // upwards and break the free-fall check.
  rb.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 10.0f);

  // The tolerances below leave room for stepping: 30 steps that update speed before position fall
  // 9.81 / 3600 × 465 = 1.267 m, a little more than the formula's 1.226.
  rb.isKinematic = false;
  Seconds(0.5f);
  // Half a second of free fall: 0.5 g t² = 1.23 m, 4.9 m/s.
  EXPECT_NEAR(crate.transform().position().y, 10.0f - 1.226f, 0.1f);
  EXPECT_NEAR(rb.velocity.y, -4.9f, 0.2f);

  rb.isKinematic = true;  // held again where it is
  // Read right after the switch, while the crate was still falling at about 4.9 m/s, so leftover
  // speed would show as a lower position.
  const float held = crate.transform().position().y;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(crate.transform().position().y, held);
}

TEST_F(SceneFixture, KinematicBodyFollowsItsTransformInQueries) {
  auto& door = Make("Door");
  door.AddComponent<BoxCollider>();
  door.AddComponent<Rigidbody>().isKinematic = true;
  // Puts the door into the world at the origin first, so that the next frame has to move an
  // existing body.
  Frames(1);
  door.transform().localPosition = {0, 0, 4};
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine::Ray{{0, 0, -1}, {0, 0, 1}}, hit));
  // The front face is at 4 - 0.5 = 3.5 and the ray starts at -1. A body left at the origin would
  // give 0.5 instead.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndVelocityCanBeSet) {
  rb->velocity = {1, 0, 0};
  Frames(1);
  // Also resets x to 0, undoing the first frame's move. The velocity survives the jump, so one
  // more frame brings x to kFrame, not twice that.
  ball.transform().localPosition = {0, 5, 0};
  Frames(1);
  EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(ball.transform().position().x, kFrame, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine::Ray{{kFrame, 5, -3}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);  // the collider moved with the body
}

// A body made of a child collider two units to the side: its centre of mass is there, a push through
// it does not spin it, and writing the pose back does not shift the object.
TEST_F(SceneFixture, ChildCollidersMakeTheBodyAndItsCentreOfMass) {
  auto& cart = Make("Cart");
  // Added while the cart has no collider; the wheel arrives later as a child, and the body has to
  // take it in by the next frame.
  auto& rb = cart.AddComponent<Rigidbody>();
  rb.useGravity = false;
  auto& wheel = Make("Wheel", &cart);
  wheel.transform().localPosition = {2, 0, 0};
  wheel.AddComponent<BoxCollider>();
  Frames(1);
  EXPECT_NEAR(glm::length(cart.transform().position()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(rb.worldCenterOfMass() - Vector3(2, 0, 0)), 0.0f, 1e-5f);

  // The push goes through the centre of mass, so its lever arm is zero and no spin may result.
  // Applied at the cart's own origin it would have had an arm of 2.
  rb.AddForceAtPosition({0, 0, 1}, {2, 0, 0}, ForceMode::Impulse);
  Frames(1);
  EXPECT_NEAR(rb.velocity.z, 1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(rb.angularVelocity), 0.0f, 1e-4f);
  EXPECT_NEAR(wheel.transform().position().z, kFrame, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine::Ray{{2, 5, kFrame}, {0, -1, 0}}, hit));
  // The hit names the object that holds the collider, not the cart that holds the body.
  EXPECT_EQ(hit.gameObject(), &wheel);
}

TEST_F(SceneFixture, ColliderMovedUnderABodyJoinsItsShape) {
  auto& cart = Make("Cart");
  auto& rb = cart.AddComponent<Rigidbody>();
  rb.useGravity = false;
  auto& wheel = Make("Wheel");
  wheel.transform().localPosition = {2, 0, 0};
  auto& box = wheel.AddComponent<BoxCollider>();
  Frames(1);
  // While the wheel stands alone there is no body above it to belong to.
  EXPECT_EQ(box.attachedRigidbody(), nullptr);

  // Joining by a change of parent, with no component added or removed, must be enough to rebuild
  // the body's shape. The cart sits at the origin, so the wheel stays at x = 2.
  wheel.transform().SetParent(&cart.transform());
  Frames(1);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  EXPECT_NEAR(glm::length(rb.worldCenterOfMass() - Vector3(2, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(cart.transform().position()), 0.0f, 1e-5f);
}

TEST_F(SceneFixture, DisabledRigidbodyLeavesItsCollidersStanding) {
  auto& crate = Make("Crate");
  crate.transform().localPosition = {0, 5, 0};
  crate.AddComponent<BoxCollider>();
  auto& rb = crate.AddComponent<Rigidbody>();
  Frames(10);
  const float y = crate.transform().position().y;
  EXPECT_LT(y, 5.0f);
  rb.SetEnabled(false);
  Frames(10);
  EXPECT_FLOAT_EQ(crate.transform().position().y, y);
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  // No body is left to simulate, while the ray below still finds the collider: disabling the body
  // must not take its colliders out of queries.
  EXPECT_EQ(engine.GetModule<PhysicsWorld>().simulatedBodyCount(), 0u);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(engine::Ray{{0, 10, 0}, {0, -1, 0}}, hit));
}

TEST_F(SceneFixture, BodyWithoutCollidersStillFallsAndTouchesNothing) {
  auto& floor = Make("Floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  auto& marker = Make("Marker");
  marker.transform().localPosition = {0, 1, 0};
  auto& rb = marker.AddComponent<Rigidbody>();
  Seconds(1.0f);
  // The floor's top is at y = 0. One second of free fall is about 4.9 m, from 1 down to roughly
  // -3.9.
  EXPECT_LT(marker.transform().position().y, -2.0f);  // straight through the floor
  // A body without a shape has no volume to derive an inertia from, so this watches for infinities
  // or NaN in its motion.
  EXPECT_TRUE(std::isfinite(rb.velocity.y));
}

TEST_F(SceneFixture, BodyRestsOnAFloorAndFallsWhenTheFloorGoes) {
  auto& floor = Make("Floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  auto& floorCollider = floor.AddComponent<BoxCollider>();
  floorCollider.size = {10, 1, 10};
  auto& crate = Make("Crate");
  crate.transform().localPosition = {0, 1, 0};
  crate.AddComponent<BoxCollider>();
  auto& rb = crate.AddComponent<Rigidbody>();
  // The half-metre drop takes about 0.32 s; the rest is for settling, since Bullet lets a body
  // sleep only after it has been slow for a while.
  Seconds(4.0f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(rb.IsSleeping());

  // A sleeping body is not moved, so losing its support has to wake it. Half a second then takes
  // it from 0.5 to about -0.7.
  floorCollider.SetEnabled(false);
  Seconds(0.5f);
  EXPECT_LT(crate.transform().position().y, -0.5f);
}

}  // namespace
}  // namespace gz::test
