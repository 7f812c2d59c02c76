/*
 * Turns the arrow towards a target a little each frame, keeping the turning speed in
 * `angularVelocity` between frames. Start looks for a tagged starting point, and LateUpdate
 * repeats the search while there is no target. SetTarget only swaps the reference, so the arrow
 * swings round from its present angles.
 */
#include "world/NavigatingArrow.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace engine = platform::engine;
namespace math = engine::math;

void NavigatingArrow::Start() {
  FindStartingPoint();
  if (!targetToLookAt) ShowMesh(false);
}

// When the search finds nothing the old target stays. Start calls this too, so a tagged object
// replaces a target set before Start.
void NavigatingArrow::FindStartingPoint() {
  if (engine::GameObject* point = engine::GameObject::FindWithTag("StartingPoint"))
    targetToLookAt = &point->transform();
}

void NavigatingArrow::ShowMesh(bool value) {
  if (auto* mesh = GetComponentInChildren<platform::media::Renderer>(true)) mesh->SetEnabled(value);
}

void NavigatingArrow::LateUpdate() {
  engine::Transform* target = targetToLookAt.Get();
  if (!target) {
    // Even when this finds a target, the arrow stays hidden until the next frame.
    FindStartingPoint();
    ShowMesh(false);
    return;
  }
  ShowMesh(true);
  const engine::Vector3 towards = target->position() - transform().position();
  if (glm::length(towards) < 1e-5f) return;  // on the target: no direction to look in
  const engine::Vector3 wanted = math::ToEuler(math::LookRotation(glm::normalize(towards)));
  // From 350 degrees to a wanted 10, the turn is 20 forward, not 340 back.
  const engine::Vector3 current = transform().eulerAngles();
  const float dt = engine::Time::deltaTime();
  // Each angle the short way round, critically damped: it settles without overshooting.
  const engine::Vector3 next{math::SmoothDampAngle(current.x, wanted.x, angularVelocity.x, dampSpeed, dt),
                             math::SmoothDampAngle(current.y, wanted.y, angularVelocity.y, dampSpeed, dt),
                             math::SmoothDampAngle(current.z, wanted.z, angularVelocity.z, dampSpeed, dt)};
  transform().SetEulerAngles(next);
}

// An empty reference sends LateUpdate back to searching for the tagged object.
void NavigatingArrow::SetTarget(engine::Ref<engine::Transform> target) {
  targetToLookAt = target;
}

namespace {
const bool bound = engine::Bind<NavigatingArrow>("NavigatingArrow")
                       .Field("targetToLookAt", &NavigatingArrow::targetToLookAt)
                       .Field("angularVelocity", &NavigatingArrow::angularVelocity)
                       .Field("dampSpeed", &NavigatingArrow::dampSpeed)
                       .Operation("SetTarget", &NavigatingArrow::SetTarget);
}  // namespace

}  // namespace gz
