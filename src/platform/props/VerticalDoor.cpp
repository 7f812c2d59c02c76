/*
 * Runs the door's cycle as one coroutine spread over frames: slide up, wait, slide down. OpenDoor
 * sets moving before it starts the routine, and the routine then updates moving and isOpen at each
 * stage. Both slides share the two end positions taken at the start, so the door returns to where
 * it stood.
 */
#include "platform/props/VerticalDoor.h"

#include "platform/engine/Reflection.h"
#include "platform/media/AudioSource.h"

namespace platform::props {

void VerticalDoor::OpenDoor() {
  if (moving || isOpen) return;
  moving = true;
  StartCoroutine(OpenAndClose());
}

engine::Routine VerticalDoor::OpenAndClose() {
  if (auto* source = GetComponent<media::AudioSource>(); source && doorSound.Get())
    source->PlayOneShot(doorSound.Get());
  const engine::Vector3 closed = transform().position();
  const engine::Vector3 raised = closed + engine::math::kUp * openHeight;
  // The step runs before the wait, so the door moves in the frame the slide starts; the break
  // skips a last idle frame.
  for (float t = 0.0f; t < 1.0f; co_await engine::NextFrame{}) {
    t = Advance(t);
    transform().SetPosition(glm::mix(closed, raised, engine::math::SmoothStep(0.0f, 1.0f, t)));
    if (t >= 1.0f) break;
  }
  isOpen = true;
  moving = false;
  co_await engine::WaitForSeconds{waitTime};
  // isOpen stays true until the door is fully down.
  moving = true;
  for (float t = 0.0f; t < 1.0f; co_await engine::NextFrame{}) {
    t = Advance(t);
    transform().SetPosition(glm::mix(raised, closed, engine::math::SmoothStep(0.0f, 1.0f, t)));
    if (t >= 1.0f) break;
  }
  isOpen = false;
  moving = false;
}

float VerticalDoor::Advance(float t) const {
  // With tweenTime 2 and a 0.5 s frame, t grows by 0.25, four steps per slide. Zero or less
  // finishes in one step and avoids the division.
  return tweenTime > 0.0f ? t + engine::Time::deltaTime() / tweenTime : 1.0f;
}

namespace {
const bool bound = engine::Bind<VerticalDoor>("VerticalDoor")
                       .Field("openHeight", &VerticalDoor::openHeight)
                       .Field("tweenTime", &VerticalDoor::tweenTime)
                       .Field("waitTime", &VerticalDoor::waitTime)
                       .Field("doorSound", &VerticalDoor::doorSound)
                       .Field("isOpen", &VerticalDoor::isOpen)
                       .Field("moving", &VerticalDoor::moving)
                       .Operation("OpenDoor", &VerticalDoor::OpenDoor)
                       .Operation("OpenAndClose", &VerticalDoor::OpenAndClose);
}  // namespace

}  // namespace platform::props
