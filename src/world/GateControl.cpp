/*
 * Slides two door leaves between closed and open positions that Start works out once in world
 * space. A GateTrigger on a sphere made by Start, or another caller, asks through Open or Close;
 * each claims inTransition and starts a coroutine that runs Move. Move steps the leaves frame by
 * frame and gives inTransition back at its end. Start must have run before the first request, or
 * the targets are not yet set.
 */
#include "world/GateControl.h"

#include <limits>

#include "platform/engine/Reflection.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "world/GateTrigger.h"

namespace gz {

void GateControl::Start() {
  // The left leaf travels against this vector and the right one along it. It is not normalised, so
  // a direction of length 2 with travelDistance 2.7 moves each leaf 5.4.
  const engine::Vector3 worldDirection = transform().rotation() * direction;
  if (engine::Transform* left = leftDoor.Get()) {
    closedLeft = left->position();
    openLeft = closedLeft - worldDirection * travelDistance;
  }
  if (engine::Transform* right = rightDoor.Get()) {
    closedRight = right->position();
    openRight = closedRight + worldDirection * travelDistance;
  }
  if (!addTrigger) return;
  engine::GameObject& trigger = engine::GameObject::Create("Trigger", &transform());
  trigger.transform().SetPosition(transform().position() + engine::math::kUp * kTriggerHeight);
  auto& volume = trigger.AddComponent<platform::physics::SphereCollider>();
  volume.radius = kTriggerRadius;
  volume.isTrigger = true;
  trigger.AddComponent<GateTrigger>().gate = engine::Ref<GateControl>(this);
}

void GateControl::Open() {
  // The flag is raised before the routine starts, so a second call in the same frame is already
  // turned away.
  if (inTransition) return;
  inTransition = true;
  StartCoroutine(_Open());
}

void GateControl::Close() {
  if (inTransition) return;
  inTransition = true;
  StartCoroutine(_Close());
}

engine::Routine GateControl::_Open() {
  return Move(openLeft, openRight, soundfxOpen, true);
}

engine::Routine GateControl::_Close() {
  return Move(closedLeft, closedRight, soundfxClose, false);
}

// Parameters are taken by value, since a coroutine outlives the call and references to the
// caller's arguments could dangle.
engine::Routine GateControl::Move(engine::Vector3 leftTarget, engine::Vector3 rightTarget,
                                  engine::Ref<platform::media::AudioClip> sound, bool opened) {
  float t = 0.0f;
  if (auto* source = GetComponent<platform::media::AudioSource>(); source && sound.Get())
    source->PlayOneShot(sound.Get());
  // With time 1 and frames of 0.25 s, t reaches 0.25, 0.5, 0.75, 1 and 1.25, so the body runs five
  // times and s is 1 in the last two.
  while (t <= 1.0f) {
    // A zero duration finishes at once rather than dividing into a value that is not a number.
    t += time > 0.0f ? engine::Time::deltaTime() / time : std::numeric_limits<float>::infinity();
    const float s = engine::math::SmoothStep(0.0f, 1.0f, t);
    // Each frame eases from where the leaf is now, so it lands on the target as t passes 1.
    if (engine::Transform* left = leftDoor.Get())
      left->SetPosition(glm::mix(left->position(), leftTarget, s));
    if (engine::Transform* right = rightDoor.Get())
      right->SetPosition(glm::mix(right->position(), rightTarget, s));
    co_await engine::NextFrame{};
  }
  // Set after the last frame's wait, so open changes once the leaves have arrived, not when the
  // request is made.
  open = opened;
  inTransition = false;
}

namespace {
const bool bound = engine::Bind<GateControl>("GateControl")
                       .Field("addTrigger", &GateControl::addTrigger)
                       .Field("leftDoor", &GateControl::leftDoor)
                       .Field("rightDoor", &GateControl::rightDoor)
                       .Field("travelDistance", &GateControl::travelDistance)
                       .Field("time", &GateControl::time)
                       .Field("direction", &GateControl::direction)
                       .Field("closedLeft", &GateControl::closedLeft)
                       .Field("closedRight", &GateControl::closedRight)
                       .Field("openLeft", &GateControl::openLeft)
                       .Field("openRight", &GateControl::openRight)
                       .Field("open", &GateControl::open)
                       .Field("inTransition", &GateControl::inTransition)
                       .Field("soundfxOpen", &GateControl::soundfxOpen)
                       .Field("soundfxClose", &GateControl::soundfxClose)
                       .Operation("Open", &GateControl::Open)
                       .Operation("Close", &GateControl::Close)
                       .Operation("_Open", &GateControl::_Open)
                       .Operation("_Close", &GateControl::_Close);
}  // namespace

}  // namespace gz
