/*
 * Tests the ray and sphere queries of Physics on scenes of box, sphere and capsule colliders. The
 * RaycastTest cases share one row of colliders along z and check order, length limit, layer mask,
 * triggers and how moved objects are brought up to date before a query. The SceneFixture cases
 * build their own scenes: a random one where Raycast and RaycastFrom must agree with RaycastAll,
 * and small ones with distances worked out by hand.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::Vector3;
using platform::physics::BoxCollider;
using platform::physics::CapsuleCollider;
using platform::physics::Collider;
using platform::physics::Physics;
using platform::physics::RaycastHit;
using platform::physics::SphereCollider;

// Keeps the order of the hits, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.gameObject()->name);
  return out;
}

// Along +z from the origin: a trigger at 2, a box at 5 (layer 0), a sphere at 10 (layer 3) and a
// capsule at 15 (layer 0), each one unit across.
class RaycastTest : public SceneFixture {
 protected:
  // The colliders keep their default size, so the ray meets each one 0.5 before its centre: at
  // 1.5, 4.5, 9.5 and 14.5.
  RaycastTest() {
    auto& trigger = Make("Trigger");
    trigger.transform().localPosition = {0, 0, 2};
    trigger.AddComponent<BoxCollider>().isTrigger = true;
    Make("Box").AddComponent<BoxCollider>();
    Find("Box").transform().localPosition = {0, 0, 5};
    auto& sphere = Make("Sphere");
    sphere.layer = 3;
    sphere.transform().localPosition = {0, 0, 10};
    sphere.AddComponent<SphereCollider>();
    auto& capsule = Make("Capsule");
    capsule.transform().localPosition = {0, 0, 15};
    capsule.AddComponent<CapsuleCollider>();
  }
  // The result is dereferenced directly, so the name must belong to an object in the scene.
  static engine::GameObject& Find(std::string_view name) { return *engine::GameObject::Find(name); }

  const engine::Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(RaycastTest, ClosestHitIsTheNearestSolidCollider) {
  RaycastHit hit;
  // The trigger at 2 is nearer, but it is passed over because this call does not ask for triggers.
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_EQ(hit.gameObject()->name, "Box");
  EXPECT_EQ(hit.collider, Find("Box").GetComponent<BoxCollider>());
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
  // The normal points out of the surface, back towards the start of the ray.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
}

TEST_F(RaycastTest, AllHitsComeNearestFirstWithTriggersOnlyWhenAsked) {
  const auto hits = Physics::RaycastAll(forward);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Box", "Sphere", "Capsule"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_FLOAT_EQ(hits[1].distance, 9.5f);
  EXPECT_FLOAT_EQ(hits[2].distance, 14.5f);

  EXPECT_EQ(Names(Physics::RaycastAll(forward, Physics::kInfinity, Physics::kAllLayers, true)),
            (std::vector<std::string>{"Trigger", "Box", "Sphere", "Capsule"}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, hit, Physics::kInfinity, Physics::kAllLayers, true));
  EXPECT_EQ(hit.gameObject()->name, "Trigger");
  EXPECT_FLOAT_EQ(hit.distance, 1.5f);
}

TEST_F(RaycastTest, LengthLimitAndLayerMask) {
  struct Case {
    float maxDistance;
    int layerMask;
    std::vector<std::string> hits;
  };
  // The length limit is inclusive: 4.4 stops short of the box face at 4.5, while 4.5 just reaches
  // it. A length of 10 takes in the sphere at 9.5 but not the capsule at 14.5.
  const Case cases[] = {
      {4.4f, ~0, {}},
      {4.5f, ~0, {"Box"}},
      {10.0f, ~0, {"Box", "Sphere"}},
      {Physics::kInfinity, 1 << 3, {"Sphere"}},  // the nearest is on layer 0
      {Physics::kInfinity, ~(1 << 3), {"Box", "Capsule"}},
      {Physics::kInfinity, 1 << 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maxDistance << " mask " << c.layerMask);
    EXPECT_EQ(Names(Physics::RaycastAll(forward, c.maxDistance, c.layerMask)), c.hits);
    RaycastHit hit;
    const bool any = Physics::Raycast(forward, hit, c.maxDistance, c.layerMask);
    // Has to stop the test on a mismatch, because front() below needs a list that is not empty.
    ASSERT_EQ(any, !c.hits.empty());
    if (any) {
      EXPECT_EQ(hit.gameObject()->name, c.hits.front());
    }
  }
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotReportIt) {
  RaycastHit hit;
  // The ray starts at the centre of the box and leaves through its far side, which does not count
  // as a hit.
  ASSERT_TRUE(Physics::Raycast(engine::Ray{{0, 0, 5}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Sphere");
}

TEST_F(RaycastTest, SeesObjectsMovedEarlierInTheFrameAndForgetsDisabledOnes) {
  // A direct write with no sync or frame after it: the first query must still find the face at 3 -
  // 0.5 = 2.5.
  Find("Box").transform().localPosition = {0, 0, 3};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);

  Find("Box").GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_EQ(hit.gameObject()->name, "Sphere");
  // Switching off the whole object must take its collider out of the queries just as disabling the
  // component did.
  Find("Sphere").SetActive(false);
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_EQ(hit.gameObject()->name, "Capsule");
}

TEST_F(RaycastTest, QueriesAfterAQuerySeeMovesMadeThroughTheSetters) {
  RaycastHit hit;
  // This query brings the colliders up to date, so the one after SetPosition passes only if the
  // setter itself asks for a new sync.
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  Find("Box").transform().SetPosition({0, 0, 3});
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);

  auto& holder = Make("Holder");
  holder.transform().localPosition = {0, 10, 0};
  // Passing false keeps the local position (0, 0, 3) and lets the holder's offset lift the box off
  // the ray.
  Find("Box").transform().SetParent(&holder.transform(), false);  // now at (0, 10, 3)
  EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::vector<std::string>{"Sphere", "Capsule"}));

  // At 20 the sphere lies behind the capsule at 15, so the two names change places in the result.
  Find("Sphere").transform().localPosition = {0, 0, 20};  // a direct write waits for a sync
  Physics::SyncTransforms();
  EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::vector<std::string>{"Capsule", "Sphere"}));
}

// Only a setter on a transform that places colliders (theirs or an ancestor's) brings the next query
// to sync: a camera turned every frame costs the rays after it nothing, while a collider added under
// it later moves with it at once.
TEST_F(RaycastTest, MovesOfObjectsWithoutCollidersBelowCostQueriesNoSync) {
  auto& camera = Make("Camera");
  auto& group = Make("Group");
  auto& inner = Make("Inner", &group);
  Make("Crate", &inner).AddComponent<BoxCollider>();
  group.transform().localPosition = {0, 5, 0};
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, hit));

  // The counter stands in for the cost of a sync: it must stay the same for moves with no collider
  // below, and change for a move that carries one.
  const auto before = engine::Transform::changeCount();
  camera.transform().SetPosition({4, 0, 0});
  camera.transform().SetEulerAngles({0, 90, 0});
  EXPECT_EQ(engine::Transform::changeCount(), before);

  // Puts the crate at (0, 0, 3), in front of the box, so its face is met at 2.5.
  group.transform().SetPosition({0, 0, 3});  // the crate's grandparent
  EXPECT_NE(engine::Transform::changeCount(), before);
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_EQ(hit.gameObject()->name, "Crate");
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);

  // From here on the camera has a collider below it, so the same setter that changed nothing
  // before must now bring the next query to sync. At z = 1 the face of the new box is 0.5 away.
  Make("Held", &camera).AddComponent<BoxCollider>();  // at the camera, off the ray
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  camera.transform().SetPosition({0, 0, 1});
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_EQ(hit.gameObject()->name, "Held");
  EXPECT_FLOAT_EQ(hit.distance, 0.5f);
}

// The closest hit walks Bullet's trees on its own, cutting what lies beyond its best hit so far: it
// must always be the first of all hits, ties (twin colliders) going to the one that entered first. A
// ray fired from an owner walks them the same way, passing its owner's colliders: all hits up to the
// first other one, as RaycastAll lists them.
TEST_F(SceneFixture, ClosestHitIsTheFirstOfAllHits) {
  // The fixed seed repeats the same scene and rays on every run, so a ray number reported by a
  // failure can be looked at again.
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto& parent = Make("Parent");
  parent.transform().localPosition = {1, 0, -2};
  parent.transform().SetEulerAngles({0, 20, 0});
  for (int i = 0; i < 300; ++i) {
    // The same i % 3 picks the shape below, so the parent's colliders are the boxes.
    auto& g = Make("Collider" + std::to_string(i), i % 3 == 0 ? &parent : nullptr);
    g.layer = i % 4;
    g.transform().localPosition = {uniform(-20, 20), uniform(-2, 2), uniform(-20, 20)};
    g.transform().localRotation = engine::math::Euler({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
    g.transform().localScale = Vector3(uniform(0.5f, 2.0f));
    Collider* c = nullptr;
    switch (i % 3) {
      case 0:
        c = &g.AddComponent<BoxCollider>();
        break;
      case 1:
        c = &g.AddComponent<SphereCollider>();
        break;
      default:
        c = &g.AddComponent<CapsuleCollider>();
        break;
    }
    c->isTrigger = i % 7 == 0;
    // The twin shares the parent, so its local placement leads to the same spot and a ray meets
    // both at equal distance. These are the ties whose order is checked.
    if (i % 10 == 9) engine::Instantiate(g, g.transform().parent());  // a twin in the same place
  }
  Frames(3);  // the trees settle as in a level
  const float distances[] = {Physics::kInfinity, 5.0f, 15.0f};
  const int masks[] = {Physics::kAllLayers, 1 << 1, ~(1 << 2)};
  int hits = 0;
  for (int i = 0; i < 600; ++i) {
    const engine::Ray ray{{uniform(-22, 22), uniform(-3, 3), uniform(-22, 22)},
                          {uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1)}};
    // The remainders of i run through all 18 mixes of length, mask and triggers every 18 rays. Ray
    // 13, for example, gets length 5 (13 % 3 = 1), layer 1 only (13 / 3 = 4, 4 % 3 = 1) and no
    // triggers, as 13 is odd.
    const float maxDistance = distances[i % 3];
    const int mask = masks[(i / 3) % 3];
    const bool triggers = i % 2 == 0;
    SCOPED_TRACE(testing::Message() << "ray " << i);
    const auto all = Physics::RaycastAll(ray, maxDistance, mask, triggers);
    // The parent owns a third of the colliders; a collider's own object owns one.
    const engine::Transform& owner = i % 4 < 2 || all.empty() ? parent.transform() : *all.front().transform();
    std::vector<std::pair<const Collider*, float>> expected, fired;
    for (const RaycastHit& h : all) {
      expected.emplace_back(h.collider, h.distance);
      // The hit is stored before this check, so the list ends with the first collider that is not
      // the owner's. If the owner has all the hits, the whole list is expected.
      if (h.transform() != &owner && !h.transform()->IsChildOf(owner)) break;
    }
    for (const RaycastHit& h : Physics::RaycastFrom(owner, ray, maxDistance, mask, triggers))
      fired.emplace_back(h.collider, h.distance);
    // Compares pointers and exact floats: both walks must arrive at the same distance to the last
    // bit, not just close to it.
    EXPECT_EQ(fired, expected);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(ray, hit, maxDistance, mask, triggers), !all.empty());
    if (all.empty()) continue;
    ++hits;
    EXPECT_EQ(hit.collider, all.front().collider);
    EXPECT_EQ(hit.distance, all.front().distance);
  }
  // Guards against a scene the rays mostly miss, where the comparisons above would pass on empty
  // lists.
  EXPECT_GT(hits, 100);
}

// Placement comes from the world transform: rotation, parents' scale and the collider's centre.
TEST_F(SceneFixture, HitsFollowRotationScaleAndCenter) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> build;
    float distance;
    Vector3 normal;
  };
  // The ray runs through the centre of the box, so a face turned by 30 degrees is met 0.5 / cos 30
  // = 0.577 before it, at about 4.423.
  const float cos30 = std::sqrt(3.0f) * 0.5f;
  const Case cases[] = {
      {"box turned 30 degrees",
       [](engine::GameObject& g) {
         g.transform().SetEulerAngles({0, 30, 0});
         g.AddComponent<BoxCollider>();
       },
       5.0f - 0.5f / cos30,
       {-0.5f, 0, -cos30}},
      {"box with an offset centre",
       [](engine::GameObject& g) {
         // The centre moves from 5 to 4, and half the box takes off another 0.5, which gives 3.5.
         g.AddComponent<BoxCollider>().center = {0, 0, -1};
       },
       3.5f,
       {0, 0, -1}},
      {"sphere under a parent scaled 2",
       [](engine::GameObject& g) {
         auto& parent = engine::GameObject::Create("Parent");
         parent.transform().localScale = Vector3(2.0f);
         g.transform().SetParent(&parent.transform(), false);
         // Replaces the position set by the loop. Under the scale of 2 the centre lies at 2 * 2.5
         // = 5 and the radius grows from 0.5 to 1, so the hit is at 4.
         g.transform().localPosition = {0, 0, 2.5f};
         g.AddComponent<SphereCollider>();
       },
       4.0f,
       {0, 0, -1}},
      {"capsule lying along x, hit on its side",
       [](engine::GameObject& g) {
         auto& c = g.AddComponent<CapsuleCollider>();
         // Direction 0 lays the capsule along x, so the ray meets its side, one radius before the
         // centre: 5 - 0.25 = 4.75.
         c.direction = 0;
         c.radius = 0.25f;
         c.height = 3.0f;
       },
       4.75f,
       {0, 0, -1}},
      {"capsule along z, hit on its round end",
       [](engine::GameObject& g) {
         auto& c = g.AddComponent<CapsuleCollider>();
         c.direction = 2;
         // The height includes the round ends, so the tip is half of it, 1.5, before the centre: 5
         // - 1.5 = 3.5.
         c.height = 3.0f;
       },
       3.5f,
       {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& g = Make("Target");
    g.transform().localPosition = {0, 0, 5};
    c.build(g);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine::Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    // One case puts the target under a parent, so the root is destroyed to leave nothing behind.
    // The frame after it completes the removal before the next case fires its ray.
    engine::Destroy(g.transform().root()->gameObject());
    Frames(1);
  }
}

TEST_F(SceneFixture, OverlapSphereFindsTouchingCollidersByLayer) {
  auto& near = Make("Near");
  near.transform().localPosition = {1.4f, 0, 0};  // its face is 0.9 away
  near.AddComponent<BoxCollider>();
  auto& far = Make("Far");
  far.transform().localPosition = {3, 0, 0};
  far.AddComponent<SphereCollider>();
  auto& other = Make("OtherLayer");
  other.layer = 5;
  other.transform().localPosition = {0, 1, 0};
  other.AddComponent<SphereCollider>();
  auto& zone = Make("Zone");
  zone.AddComponent<BoxCollider>().isTrigger = true;

  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name);
    return out;
  };
  // The order is not by distance: OtherLayer's surface is 0.5 away and Near's is 0.9, yet Near,
  // added first, comes first. Zone surrounds the origin but is a trigger, so it is left out.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"Near", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << 5))), (std::vector<std::string>{"Near"}));
  // A radius of 0.8 no longer reaches Near at 0.9, and the last argument lets the trigger in.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.8f, ~0, true)),
            (std::vector<std::string>{"OtherLayer", "Zone"}));
  // Far's surface is at 3 - 0.5 = 2.5, just within 2.6.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.6f)),
            (std::vector<std::string>{"Near", "Far", "OtherLayer"}));
}

}  // namespace
}  // namespace gz::test
