/*
 * Pairs two material lists by index and checks, after one frame, that a paired original takes its
 * optimised partner's property while an original without a partner is left alone.
 */
#include "level/GraphicsController.h"

#include <gtest/gtest.h>

namespace gz::test {
namespace {
using platform::media::Material;

TEST(GraphicsControllerTest, CopiesEachOptimisedMaterialOverItsOriginal) {
  platform::engine::Engine engine;
  Material& original = Material::Create("Standard", "wall");
  original.SetFloat("_Glossiness", 0.9f);
  Material& optimized = Material::Create("Mobile/Diffuse", "wallMobile");
  optimized.SetFloat("_Glossiness", 0.1f);
  // Its 0.7 differs from both 0.9 and 0.1, so a copy from either of the other materials would show
  // up in the last check.
  Material& unpaired = Material::Create("Standard", "door");
  unpaired.SetFloat("_Glossiness", 0.7f);
  auto& graphics = platform::engine::GameObject::Create("Graphics").AddComponent<GraphicsController>();
  graphics.originalMat = {&original, &unpaired};
  graphics.optimizedMat = {&optimized};  // one short: the second original keeps its properties
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(original.GetFloat("_Glossiness"), 0.1f);
  EXPECT_FLOAT_EQ(unpaired.GetFloat("_Glossiness"), 0.7f);
}

}  // namespace
}  // namespace gz::test
