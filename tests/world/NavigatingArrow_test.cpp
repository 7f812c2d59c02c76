/*
 * Checks an arrow that turns toward a target and hides while it has none. The fixture makes the
 * arrow and the tagged starting points separately, so each test decides which exists first. The
 * arrow finds a starting point by itself and SetTarget replaces it; the tests step frames and then
 * read the yaw and the renderer's state.
 */
#include "world/NavigatingArrow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::GameObject;

class NavigatingArrowTest : public SceneFixture {
 protected:
  NavigatingArrow& Arrow() {
    GameObject& g = Make("NavigatingArrow1");
    mesh = &g.AddComponent<platform::media::MeshRenderer>();
    return g.AddComponent<NavigatingArrow>();
  }
  GameObject& Point(engine::Vector3 at) {
    GameObject& p = Make("StartingPoint");
    p.tag = "StartingPoint";
    p.transform().SetPosition(at);
    return p;
  }
  platform::media::MeshRenderer* mesh = nullptr;
};

TEST_F(NavigatingArrowTest, NoStartingPointNoArrowUntilOneExists) {
  NavigatingArrow& arrow = Arrow();
  Frames(3);
  EXPECT_FALSE(mesh->enabled());
  Point({10.0f, 0.0f, 0.0f});
  Frames(1);  // found late in this frame, shown from the next
  EXPECT_FALSE(mesh->enabled());
  Frames(1);
  EXPECT_TRUE(mesh->enabled());
  EXPECT_TRUE(arrow.targetToLookAt);
}

TEST_F(NavigatingArrowTest, TurnsTheShortWayAndSettlesWithoutOvershoot) {
  Point({-10.0f, 0.0f, -0.01f});  // just past 270 degrees of yaw, reached by turning left
  NavigatingArrow& arrow = Arrow();
  arrow.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  float previous = 0.0f;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    // Makes the yaw signed, so a left turn counts down from 0: 300 degrees reads as -60.
    const float yaw = engine::math::DeltaAngle(0.0f, arrow.transform().eulerAngles().y);
    EXPECT_LE(yaw, 0.0f + 1e-3f) << i;      // left, never right
    EXPECT_LE(yaw, previous + 1e-3f) << i;  // never back
    // The target lies atan(0.01 / 10) = 0.06 degrees beyond a quarter turn, at -90.06.
    EXPECT_GE(yaw, -90.06f) << i;           // never past the target
    previous = yaw;
  }
  EXPECT_NEAR(previous, -90.06f, 0.1f);
}

TEST_F(NavigatingArrowTest, SetTargetPointsElsewhereAndALostTargetHidesTheArrow) {
  GameObject& start = Point({0.0f, 0.0f, 10.0f});
  NavigatingArrow& arrow = Arrow();
  GameObject& other = Make("Exit");
  other.transform().SetPosition({10.0f, 0.0f, 0.0f});
  Frames(1);
  arrow.SetTarget(&other.transform());
  Seconds(5.0f);
  EXPECT_NEAR(arrow.transform().eulerAngles().y, 90.0f, 0.5f);
  engine::Destroy(other);
  // The starting point has to go too, or the arrow could find it again and stay visible.
  engine::Destroy(start);
  Frames(2);
  EXPECT_FALSE(mesh->enabled());
}

}  // namespace
}  // namespace gz::test
