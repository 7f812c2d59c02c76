#pragma once
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The level clock: a fixed budget per level 1-30, counted down in game time and shown as
// minutes and seconds five times a second. Running out only stops the clock.
class CountDown final : public engine::Component {
 public:
  static inline thread_local engine::RunStatic<float> timeLeft{300.0f};
  static inline thread_local engine::RunStatic<bool> stop{true};

  float minutes = 0.0f;
  float seconds = 0.0f;  // within the minute, at most 59
  engine::Ref<platform::ui::Text> text;

  // Seconds of a level's clock; none for a level outside 1-30.
  [[nodiscard]] static std::optional<int> Budget(int level);
  // "{0:0}:{1:00}": whole minutes, seconds rounded to two digits (4:05).
  [[nodiscard]] static std::string Format(float minutes, float seconds);

  void Start() override;
  void Update() override;

  void startTimer(float from);
  engine::Routine displayTime();

 private:
  void ClockStep();
};

}  // namespace gz
