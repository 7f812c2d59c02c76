/*
 * Drives the occlusion scan frame by frame and watches the camera's far clip plane. A pass takes
 * 24 frames, one row of rays each; with a near wall the plane drops by 16 at the end of a pass
 * until it rests at 20, while a long sight line raises it to 200 without waiting for the pass to
 * end. Single rays and the fixed per-layer distances of CameraCulling are checked separately.
 */
#include <gtest/gtest.h>

#include "effects/CameraCulling.h"
#include "effects/ImprovisedOcclusionCulling.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "support/SceneFixture.h"

namespace gz {
namespace {
using platform::media::Camera;
using platform::physics::BoxCollider;

// A camera at the origin looking along +z, with an optional wall whose near face is `wallAt` ahead.
class CullingTest : public test::SceneFixture {
 protected:
  void Build(float wallAt = 0.0f) {
    if (wallAt > 0.0f) {
      auto& wall = Make("Wall");
      // The box is 1 deep and centred on its position, so half a unit more puts the near face
      // exactly at wallAt. Zero means no wall.
      wall.transform().localPosition = {0, 0, wallAt + 0.5f};
      wall.AddComponent<BoxCollider>().size = {4000.0f, 4000.0f, 1.0f};
    }
    auto& g = Make("MainCamera");
    g.tag = "MainCamera";
    camera = &g.AddComponent<Camera>();
    culling = &g.AddComponent<ImprovisedOcclusionCulling>();
  }
  Camera* camera = nullptr;
  ImprovisedOcclusionCulling* culling = nullptr;
};

TEST_F(CullingTest, AnOpenFieldShowsTheMaximumFromTheFirstFrameAndNeverAnythingElse) {
  Build();
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    ASSERT_FLOAT_EQ(camera->farClipPlane, 200.0f) << "frame " << frame;
  }
}

TEST_F(CullingTest, FacingAWallTheFarDistanceRecedesAPassAtATimeDownToTheMinimum) {
  Build(5.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 100.0f);  // the first pass is still scanning
  Frames(23);                                     // 23 rows, one a frame, then the pass ends
  EXPECT_FLOAT_EQ(camera->farClipPlane, 84.0f);
  Frames(24);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 68.0f);
  // From 68, three passes reach the minimum (52, 36, 20); the other seven show that it stays
  // there.
  Frames(24 * 10);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 20.0f);
}

TEST_F(CullingTest, ARowScansThirtyOneRaysAFrameWhileNothingFartherIsSeen) {
  Build(5.0f);
  Frames(1);
  // raysCast keeps counting across frames, so the second frame's share is the difference.
  const int first = culling->raysCast;
  Frames(1);
  EXPECT_EQ(first, ImprovisedOcclusionCulling::kColumns);
  EXPECT_EQ(culling->raysCast - first, ImprovisedOcclusionCulling::kColumns);
}

TEST_F(CullingTest, ARayResultIsTheHitPlusTheBufferBelowTheMaximumElseTheMaximum) {
  struct Case {
    float wallAt;
    int expected;
  };
  // The buffer is 10 and the result a whole number, rounded down: 150.7 + 10 gives 160 and 189.9 +
  // 10 gives 199. A wall at 200 or beyond counts the same as no wall.
  for (const Case c : {Case{5.0f, 15}, Case{150.7f, 160}, Case{189.9f, 199}, Case{200.0f, 200},
                       Case{250.0f, 200}, Case{0.0f, 200}}) {
    // A fresh engine for each case, so the wall of the case before can't stop this ray.
    platform::engine::Engine run;
    auto& g = platform::engine::GameObject::Create("MainCamera");
    g.AddComponent<Camera>();
    auto& scan = g.AddComponent<ImprovisedOcclusionCulling>();
    if (c.wallAt > 0.0f) {
      auto& wall = platform::engine::GameObject::Create("Wall");
      wall.transform().localPosition = {0, 0, c.wallAt + 0.5f};
      wall.AddComponent<BoxCollider>().size = {10.0f, 10.0f, 1.0f};
    }
    EXPECT_EQ(scan.CastOcclusionRay(0.5f, 0.5f), c.expected) << "wall at " << c.wallAt;
  }
}

TEST_F(CullingTest, ALongSightLineInALowerRowExtendsAtOnce) {
  // A wall that leaves a gap below the horizon: the gap's rows see past the maximum.
  auto& wall = Make("Wall");
  // The wall is 2000 high and centred at 999.9, so its lower edge is at -0.1, just under the
  // camera's height, and its near face is at 10.
  wall.transform().localPosition = {0, 1000.0f - 0.1f, 10.5f};
  wall.AddComponent<BoxCollider>().size = {4000.0f, 2000.0f, 1.0f};
  Build();
  Frames(1);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 100.0f);  // the top rows hit the wall at 10
  // 13 frames in all, well short of the 24 of a full pass.
  Frames(12);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);
}

TEST_F(CullingTest, CameraCullingGivesThreeLayersTheirOwnSphericalDistances) {
  auto& g = Make("MainCamera");
  auto& cam = g.AddComponent<Camera>();
  // 7 appears in none of the expected values, so the layers expected to be 0 prove that the
  // component overwrote them.
  cam.layerCullDistances.fill(7.0f);
  g.AddComponent<CameraCulling>();
  Frames(1);
  for (int layer = 0; layer < CameraCulling::kLayers; ++layer) {
    const float expected = layer == 0 ? 100.0f : layer == 24 ? 80.0f : layer == 25 ? 1500.0f : 0.0f;
    EXPECT_FLOAT_EQ(cam.layerCullDistances[static_cast<std::size_t>(layer)], expected) << layer;
  }
  EXPECT_TRUE(cam.layerCullSpherical);
}

}  // namespace
}  // namespace gz
