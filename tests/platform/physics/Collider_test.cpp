/*
 * Tests how colliders take their size from a scale and how they behave once their object is
 * cloned. ShapeAt combines a collider's own fields with a scale, and the first test checks the
 * numbers for each kind. The scene tests clone objects with Instantiate, then use raycasts,
 * collider counts and stepped frames to show that the clone has its own place in the physics
 * world. Changing one of the two must leave the other alone.
 */
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsCallbackLog.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::Vector3;
using platform::physics::BoxCollider;
using platform::physics::CapsuleCollider;
using platform::physics::ColliderShape;
using platform::physics::Physics;
using platform::physics::PhysicsWorld;
using platform::physics::RaycastHit;
using platform::physics::Rigidbody;
using platform::physics::ShapeKind;
using platform::physics::SphereCollider;

TEST(ColliderShapeTest, ScaleSizesEachKind) {
  BoxCollider box;
  box.size = {2, 1, 4};
  // Each half extent is size times scale over two with the sign dropped: in y, 1 × 3 / 2 = 1.5. A
  // mirrored object thus keeps a positive size.
  EXPECT_EQ(box.ShapeAt({1, -3, 0.5f}).halfExtents, Vector3(1, 1.5f, 1));

  SphereCollider sphere;
  sphere.radius = 0.5f;
  EXPECT_FLOAT_EQ(sphere.ShapeAt({1, 3, 2}).radius, 1.5f);  // the largest axis

  CapsuleCollider capsule;
  capsule.radius = 0.5f;
  capsule.height = 4.0f;
  capsule.direction = 2;
  const ColliderShape s = capsule.ShapeAt({2, 1, 0.5f});  // height along z, radius from x
  EXPECT_EQ(s.kind, ShapeKind::Capsule);
  EXPECT_EQ(s.axis, 2);
  EXPECT_FLOAT_EQ(s.radius, 1.0f);
  // This is half the scaled height less the scaled radius: 4 × 0.5 / 2 − 1 = 0. At unit scale,
  // below, it is 4 / 2 − 0.5 = 1.5.
  EXPECT_FLOAT_EQ(s.halfSegment, 0.0f);  // 2 long and 2 wide: a ball
  capsule.direction = 1;
  EXPECT_FLOAT_EQ(capsule.ShapeAt({1, 1, 1}).halfSegment, 1.5f);
}

TEST_F(SceneFixture, InstantiatedCollidersAreIndependent) {
  auto& original = Make("Crate");
  // The raycasts below use the mask 1 << 4, so the clone is hit only if its layer was copied too.
  original.layer = 4;
  auto& box = original.AddComponent<BoxCollider>();
  box.size = {2, 2, 2};
  original.AddComponent<PhysicsCallbackLog>();
  auto& copy = engine::Instantiate(original, Vector3(10, 0, 0), engine::Quaternion(1, 0, 0, 0));
  auto* copyBox = copy.GetComponent<BoxCollider>();
  ASSERT_NE(copyBox, nullptr);
  EXPECT_EQ(copyBox->size, Vector3(2, 2, 2));
  EXPECT_EQ(engine.GetModule<PhysicsWorld>().colliderCount(), 2u);

  // Casts a ray straight down at the given x. The boxes are two units wide and ten apart, so a ray
  // at 0 or 10 can meet only one of them.
  auto hitAt = [](float x) -> BoxCollider* {
    RaycastHit hit;
    if (!Physics::Raycast(engine::Ray{{x, 5, 0}, {0, -1, 0}}, hit, Physics::kInfinity, 1 << 4))
      return nullptr;
    // The cast holds because the colliders in this test are all boxes.
    return static_cast<BoxCollider*>(hit.collider);
  };
  EXPECT_EQ(hitAt(0), &box);
  EXPECT_EQ(hitAt(10), copyBox);

  copyBox->isTrigger = true;  // the original stays solid
  EXPECT_EQ(hitAt(0), &box);
  // This raycast passes through triggers, so a clone turned into one reads as a miss.
  EXPECT_EQ(hitAt(10), nullptr);
  copyBox->isTrigger = false;

  original.SetActive(false);  // the copy stays in the world
  EXPECT_EQ(hitAt(0), nullptr);
  EXPECT_EQ(hitAt(10), copyBox);
  engine::Destroy(original);
  // Destroy takes effect at the end of a frame, so one must run before the count is read.
  Frames(1);
  EXPECT_EQ(hitAt(10), copyBox);
  EXPECT_EQ(engine.GetModule<PhysicsWorld>().colliderCount(), 1u);
}

TEST_F(SceneFixture, InstantiatedBodyStartsAtRestAndFallsOnItsOwn) {
  auto& original = Make("Grenade");
  original.transform().localPosition = {0, 10, 0};
  original.AddComponent<SphereCollider>().radius = 0.1f;
  auto& rb = original.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  rb.velocity = {3, 0, 0};
  auto& copy = engine::Instantiate(original, Vector3(5, 10, 0), engine::Quaternion(1, 0, 0, 0));
  auto* copyRb = copy.GetComponent<Rigidbody>();
  ASSERT_NE(copyRb, nullptr);
  // A velocity of 3 carried over from the original would take the clone about 1.5 units along x in
  // half a second, and the last check would fail.
  EXPECT_EQ(copyRb->velocity, Vector3(0.0f));
  copyRb->isKinematic = false;
  Seconds(0.5f);
  // Half a second of free fall is about 1.2 units, which puts the clone near 8.8. The original is
  // still kinematic and stays at 10.
  EXPECT_LT(copy.transform().position().y, 9.0f);
  EXPECT_FLOAT_EQ(original.transform().position().y, 10.0f);
  EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace gz::test
