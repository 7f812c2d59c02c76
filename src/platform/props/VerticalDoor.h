#pragma once
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace platform::props {

// Stand-in for the level-design package's vertical door: OpenDoor slides the door up by
// `openHeight` with an eased tween, plays its sound, and after `waitTime` slides it down again.
// A request while the door is moving or open is ignored.
class VerticalDoor final : public engine::Component {
 public:
  float openHeight = 3.0f;
  float tweenTime = 1.0f;  // seconds of one slide
  float waitTime = 3.0f;   // seconds the door stays open
  engine::Ref<media::AudioClip> doorSound;
  bool isOpen = false;
  bool moving = false;

  void OpenDoor();

  engine::Routine OpenAndClose();

 private:
  [[nodiscard]] float Advance(float t) const;
};

}  // namespace platform::props
