#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/AnimationClip.h"
#include "platform/media/ClipPlayer.h"

namespace platform::media {

// Animation state machine parameters, and the clips (AnimationClip components of its object) they
// play: each frame the first clip whose bool parameter has the clip's value plays, else the clip
// named by the last Play(), else the clip without a parameter. Without clips it only keeps the
// parameters and records the triggers.
class Animator final : public engine::Component {
 public:
  float speed = 1.0f;
  std::map<std::string, bool, std::less<>> bools;
  std::vector<std::string> triggers;  // every SetTrigger, in order
  std::string state;                  // last Play()

  void SetBool(std::string_view name, bool value) { bools[std::string(name)] = value; }
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name) { triggers.emplace_back(name); }
  void ResetTrigger(std::string_view name);
  void Play(std::string_view stateName) { state = std::string(stateName); }
  [[nodiscard]] bool WasTriggered(std::string_view name) const;
  [[nodiscard]] std::string LastTrigger() const { return triggers.empty() ? std::string() : triggers.back(); }

  // The clip the parameters choose now, or null.
  [[nodiscard]] AnimationClip* ChosenClip() const;
  [[nodiscard]] const ClipPlayer& player() const noexcept { return clips; }

  void Awake() override;
  void OnEnable() override { clips.Restart(); }
  // A frame of the clips (Animations calls it).
  void Animate(float scaled, float unscaled);

 private:
  ClipPlayer clips;
};

// Legacy animation: plays clips by name (AnimationClip components of its object).
class Animation final : public engine::Component {
 public:
  std::string clip;
  bool playAutomatically = false;   // plays `clip` each time its object is shown
  std::vector<std::string> played;  // each clip started, in order; a clip played again in a row is one entry

  bool Play() { return Play(clip); }
  bool Play(std::string_view name);
  [[nodiscard]] bool isPlaying() const { return !played.empty(); }
  [[nodiscard]] const ClipPlayer& player() const noexcept { return clips; }

  void Awake() override;
  void OnEnable() override;
  void Animate(float scaled, float unscaled);

 private:
  ClipPlayer clips;
};

}  // namespace platform::media
