#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace platform::media {

// One motion of its object's Animator or Animation, in plain fields a scene file can hold. Over
// `length` seconds the target (this object, or the descendant at `path`) eases from where it is,
// or from `startOffset` when `fromStart` is set, to the clip's pose. Poses are offsets from the
// target's rest pose (where the scene put it), so a clip still fits when the layout moves. A UI
// target moves through its RectTransform in canvas units, so its children, its picture and its
// clicks all follow; a world target moves, turns and scales through its Transform.
class AnimationClip final : public engine::Component {
 public:
  std::string clipName;   // what Animation::Play and Animator::Play name
  std::string parameter;  // an Animator plays it while this bool parameter equals `value`
  bool value = true;
  std::string path;                // the moved descendant ("a/b"); empty: this object
  float length = 0.25f;            // seconds
  bool unscaledTime = false;       // runs on real time: a panel still moves while the game is paused
  engine::Vector3 offset{0.0f};    // the pose: position from the rest position (canvas units for UI)
  engine::Vector3 rotation{0.0f};  // degrees added to the rest angles (world targets)
  engine::Vector3 scale{1.0f};     // times the rest scale (world targets)
  bool fromStart = false;          // each play starts at `startOffset`, not where the target is
  engine::Vector3 startOffset{0.0f};

  // The object the clip moves, or null when the path names none.
  [[nodiscard]] engine::Transform* Target() const;
};

}  // namespace platform::media
