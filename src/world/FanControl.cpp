/*
 * Spins the object's first child and adds a copy of the particle template beside it. Start finds
 * the child that Update turns each frame; without a template the blades still spin.
 */
#include "world/FanControl.h"

#include "platform/engine/Reflection.h"

namespace gz {

void FanControl::Start() {
  child = engine::Ref<engine::Transform>(transform().GetChild(0));
  const engine::GameObject* original = particleSystemTemplate.Get();
  if (!original) return;
  engine::GameObject& copy = engine::Engine::Current().Instantiate(*original, nullptr, nullptr, &transform());
  copy.transform().localPosition = engine::Vector3(0.0f);
  // The copy hangs on this object, not on the blades, so it takes their starting rotation but does
  // not turn with them.
  if (const engine::Transform* blades = child.Get()) copy.transform().localRotation = blades->localRotation;
  copy.SetActive(true);
}

void FanControl::Update() {
  engine::Transform* blades = child.Get();
  if (!blades) return;
  // Turning about an axis through the blades' own position leaves that position where it is.
  const engine::Vector3 worldAxis = transform().rotation() * axis;
  // A zero axis has no direction, and normalizing it would divide by zero.
  if (glm::length(worldAxis) <= 0.0f) return;
  const float degrees = engine::Time::deltaTime() * speed;
  // Multiplying from the left turns about the world axis; a speed of 90 over 0.02 seconds gives
  // 1.8 degrees.
  blades->SetRotation(engine::math::AngleAxis(degrees, glm::normalize(worldAxis)) * blades->rotation());
}

namespace {
const bool bound = engine::Bind<FanControl>("FanControl")
                       .Field("speed", &FanControl::speed)
                       .Field("axis", &FanControl::axis)
                       .Field("particleSystemTemplate", &FanControl::particleSystemTemplate)
                       .Field("child", &FanControl::child);
}  // namespace

}  // namespace gz
