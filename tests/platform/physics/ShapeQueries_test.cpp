/*
 * Tests the shape geometry on its own, with no scene or world: shapes are built by hand, placed
 * with a position and rotation, and handed to RaycastShape or SphereTouchesShape. The ray table
 * pairs an expected distance and normal with hits, and an empty distance with misses. Separate
 * tests pin down the length limit and the effect of rotation.
 */
#include "platform/physics/ShapeQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace gz::test {
namespace {
using platform::engine::Quaternion;
using platform::engine::Vector3;
using platform::physics::ColliderShape;
using platform::physics::PlacedShape;
using platform::physics::RaycastShape;
using platform::physics::ShapeKind;
using platform::physics::SphereTouchesShape;

ColliderShape Box(Vector3 half) {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.halfExtents = half;
  return s;
}
// halfSegment covers just the straight part, so the capsule reaches halfSegment + radius from its
// middle. The axis is 0 for x and 1 for y.
ColliderShape Capsule(float radius, float halfSegment, int axis) {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.halfSegment = halfSegment;
  s.axis = axis;
  return s;
}

// The real part w comes first.
const Quaternion kIdentity{1, 0, 0, 0};

TEST(ShapeQueriesTest, RaysAgainstEachShape) {
  struct Case {
    const char* name;
    ColliderShape shape;
    Vector3 origin;
    Vector3 direction;
    std::optional<float> distance;
    Vector3 normal;
  };
  // In the slanted case the end's centre is at x = 1 and the ray runs 0.354 off the axis, so it
  // meets the surface at x = 1 + 0.354, a distance of 3.646.
  const float diagonal = std::sqrt(0.5f);
  const Case cases[] = {
      {"box, straight on", Box({1, 1, 1}), {0, 0, -5}, {0, 0, 1}, 4.0f, {0, 0, -1}},
      {"box, from above", Box({1, 2, 1}), {0.5f, 6, 0.5f}, {0, -1, 0}, 4.0f, {0, 1, 0}},
      {"box, parallel and beside it", Box({1, 1, 1}), {0, 1.5f, -5}, {0, 0, 1}, std::nullopt, {}},
      {"box, behind the ray", Box({1, 1, 1}), {0, 0, 5}, {0, 0, 1}, std::nullopt, {}},
      {"box, from inside", Box({1, 1, 1}), {0, 0, 0}, {0, 0, 1}, std::nullopt, {}},
      {"capsule, on its straight side", Capsule(0.5f, 1, 1), {-5, 0.9f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
      {"capsule, on its top from above", Capsule(0.5f, 1, 1), {0, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
      {"capsule, on its round end at a slant",
       Capsule(0.5f, 1, 0),
       {5, 0, 0.5f * diagonal},
       {-1, 0, 0},
       5.0f - 1.0f - 0.5f * diagonal,
       {diagonal, 0, diagonal}},
      {"capsule, passing over the end", Capsule(0.5f, 1, 1), {-5, 1.6f, 0}, {1, 0, 0}, std::nullopt, {}},
      {"capsule, from inside towards its round end",
       Capsule(0.5f, 1, 1),
       {0, -0.3f, 0},
       {0, 1, 0},
       std::nullopt,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = RaycastShape({c.shape, Vector3(0.0f), kIdentity}, c.origin, c.direction, 100.0f);
    // Stops on a mismatch, so past the check below both optionals hold a value and can be
    // dereferenced.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-5f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(hit->point - (c.origin + c.direction * hit->distance)), 0.0f, 1e-5f);
  }
}

TEST(ShapeQueriesTest, MaxDistanceIsInclusive) {
  const ColliderShape box = Box({1, 1, 1});
  // The face at z = -1 is exactly 4 from the origin at -5.
  EXPECT_TRUE(RaycastShape({box, {0, 0, 0}, kIdentity}, {0, 0, -5}, {0, 0, 1}, 4.0f));
  EXPECT_FALSE(RaycastShape({box, {0, 0, 0}, kIdentity}, {0, 0, -5}, {0, 0, 1}, 3.999f));
}

TEST(ShapeQueriesTest, SphereAgainstARotatedBoxUsesItsFaces) {
  // A box 4 long on x, turned 90° about y: it now reaches 2 along z and 0.5 along x.
  const ColliderShape box = Box({2, 0.5f, 0.5f});
  const Quaternion turned = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
  const PlacedShape placed{box, {0, 0, 0}, turned};
  // 2.4 - 0.5 = 1.9 is within the reach of 2 along z. On x, 1.2 - 0.5 = 0.7 misses the half width
  // of 0.5, though the unturned box would have been touched, and 0.9 - 0.5 = 0.4 touches.
  EXPECT_TRUE(SphereTouchesShape(placed, {0, 0, 2.4f}, 0.5f));
  EXPECT_FALSE(SphereTouchesShape(placed, {1.2f, 0, 0}, 0.5f));
  EXPECT_TRUE(SphereTouchesShape(placed, {0.9f, 0, 0}, 0.5f));
}

}  // namespace
}  // namespace gz::test
