#pragma once
#include <string>

#include "menu/CountdownStep.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// A minute-and-second countdown whose time left is shared by every instance, with a fill bar.
// Before any start the shared value already counts down from 300 s.
class UpdateTime final : public engine::Component {
 public:
  static inline thread_local engine::RunStatic<float> timeLeft{countdown::kStartSeconds};
  static inline thread_local engine::RunStatic<bool> stop{false};

  float minutes = 0.0f;
  float seconds = 0.0f;
  float initialTime = 0.0f;
  engine::Ref<platform::ui::Text> text;
  engine::Ref<platform::ui::Image> timeBar;

  void Update() override;
  void startTimer(float from, float initial);
  // Counts from `from` over the stored initialTime (or over `from` when none is set).
  void startTimerFrom(float from);
  // The bound form, for scripts: "FROM INITIAL", or "FROM" alone as startTimerFrom.
  void startTimerText(const std::string& arguments);
  engine::Routine displayTime();

 private:
  void CountStep();
};

}  // namespace gz
