// The fan turns its blades about its own axis in place, and dresses itself with its dust effect.
#include "world/FanControl.h"

#include <gtest/gtest.h>

#include "platform/media/Renderer.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::Vector3;

TEST_F(SceneFixture, FanTurnsItsBladesInPlaceAndCopiesItsDust) {
  GameObject& dust = Make("particleSystemTemplate");
  dust.AddComponent<platform::media::ParticleSystem>();
  dust.SetActive(false);
  GameObject& fan = Make("FanControl1");
  fan.transform().SetPosition({5.0f, 2.0f, 0.0f});
  GameObject& blades = Make("child", &fan);
  blades.transform().localPosition = {0.0f, 1.0f, 0.0f};
  blades.transform().localRotation = platform::engine::math::Euler({0.0f, 0.0f, 30.0f});
  auto& control = fan.AddComponent<FanControl>();
  control.speed = 90.0f;
  control.particleSystemTemplate = &dust;
  Frames(1);
  ASSERT_EQ(control.child.Get(), &blades.transform());
  ASSERT_EQ(fan.transform().childCount(), 2);
  const auto& copy = *fan.transform().GetChild(1);
  EXPECT_TRUE(copy.gameObject().activeInHierarchy());
  EXPECT_EQ(copy.localPosition, Vector3(0.0f));

  const Vector3 before = blades.transform().position();
  const Vector3 up = blades.transform().up();
  Seconds(1.0f);
  EXPECT_NEAR(glm::distance(blades.transform().position(), before), 0.0f, 1e-4f);
  // About -x by 90°: the blades' up has turned a quarter about -x.
  const Vector3 want = platform::engine::math::AngleAxis(90.0f, {-1.0f, 0.0f, 0.0f}) * up;
  EXPECT_NEAR(glm::distance(blades.transform().up(), want), 0.0f, 0.05f);
}

}  // namespace
}  // namespace gz::test
