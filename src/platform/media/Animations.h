#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace platform::media {

class Animator;
class Animation;

// Moves every animator and legacy animation on by a frame, after the frame's updates and routines
// and before its late updates, on the frame's game and real time steps: headless runs replay
// exactly. Each one joins when its object first becomes active; inactive or disabled ones wait.
class Animations final : public engine::EngineModule {
 public:
  void Add(Animator& animator) { animators.emplace_back(&animator); }
  void Add(Animation& animation) { animations.emplace_back(&animation); }
  void Animate() override;

 private:
  std::vector<engine::Ref<Animator>> animators;
  std::vector<engine::Ref<Animation>> animations;
};

}  // namespace platform::media
