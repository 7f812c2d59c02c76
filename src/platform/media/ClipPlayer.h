#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/AnimationClip.h"

namespace platform::media {

// Plays one clip at a time for an Animator or an Animation: eases the clip's target to its pose
// and then leaves it there, so a target at rest is never written.
class ClipPlayer {
 public:
  ClipPlayer() = default;
  // A copied component plays for itself: a copy never drives the original's objects.
  ClipPlayer(const ClipPlayer& /*other*/) {}
  ClipPlayer& operator=(const ClipPlayer& other) {
    if (this != &other) *this = ClipPlayer();
    return *this;
  }
  ClipPlayer(ClipPlayer&&) = default;
  ClipPlayer& operator=(ClipPlayer&&) = default;
  ~ClipPlayer() = default;

  // Starts `clip` (null: none) unless it is the one playing.
  void Play(AnimationClip* clip);
  // The next Play starts over, even with the clip that was playing (an object shown again).
  void Restart() { current = {}; }
  // Moves the target on by a frame: `scaled` seconds of game time or `unscaled` of real time.
  void Advance(float scaled, float unscaled);
  [[nodiscard]] AnimationClip* playing() const { return current.Get(); }
  [[nodiscard]] bool moving() const noexcept { return inMotion; }

  // How a UI element is placed. The UI layer builds on this one and plugs its RectTransform in
  // here: `read` gives the anchored position of an object that has one.
  struct UiPlacement {
    bool (*read)(const engine::GameObject& object, engine::Vector2& anchored);
    void (*write)(engine::GameObject& object, engine::Vector2 anchored);
  };
  static inline UiPlacement uiPlacement{};

 private:
  struct Pose {
    engine::Vector3 position{0.0f};
    engine::Vector3 angles{0.0f};
    engine::Vector3 scale{1.0f};
  };
  struct Rest {
    engine::Ref<engine::Transform> target;
    Pose pose;
  };
  [[nodiscard]] static Pose Read(const engine::Transform& target);
  static void Write(engine::Transform& target, const Pose& pose);
  Pose& RestOf(engine::Transform& target);

  engine::Ref<AnimationClip> current;
  engine::Ref<engine::Transform> target;
  Pose from, to;
  float elapsed = 0.0f;
  bool inMotion = false;
  std::vector<Rest> rests;  // each target's pose when this player first met it
};

}  // namespace platform::media
