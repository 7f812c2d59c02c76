#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

namespace platform::media {

// Animation state machine parameters. Headless it keeps the parameters and records triggers.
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
};

// Legacy animation: plays clips by name.
class Animation final : public engine::Component {
 public:
  std::string clip;
  std::vector<std::string> played;  // each clip started, in order; a clip played again in a row is one entry

  bool Play() { return Play(clip); }
  bool Play(std::string_view name);
  [[nodiscard]] bool isPlaying() const { return !played.empty(); }
};

}  // namespace platform::media
