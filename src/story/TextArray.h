#pragma once
#include <array>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {

// Four tips typed letter by letter into the UI text of its own object, the next one every 3 s.
class TextArray final : public platform::engine::Component {
 public:
  static constexpr float kFirstTick = 0.1f;
  static constexpr float kTickRate = 3.0f;

  float letterPause = 0.1f;  // -1 once started: one letter every second frame
  std::string message;
  platform::engine::Ref<platform::ui::Text> textComp;
  std::array<std::string, 4> text;
  int i = 0;  // the next tip

  void Start() override;
  void t1();
  platform::engine::Routine TypeText();
};

}  // namespace gz
